import { useVoiceStore, type VoiceState } from './voiceStore';

// Which way the microphone should be, from the input mode, the joined channel and muted. The rules
// run as soon as a join starts, before the room exists; the engine ignores them until then, which is
// why the join hands the microphone state to the connection itself.

export type SetMic = (enabled: boolean) => void;

/** Key presses typed into a field are text, never talk. */
function isTextTarget(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  return target.isContentEditable || target.closest('input, textarea, [contenteditable="true"]') !== null;
}

/**
 * Holding the key talks; muted or deafened keeps the microphone closed whatever is held. Outside
 * text fields the key belongs to talking: its default action (Space pressing the focused button,
 * say) is taken away, press, repeat and release alike. A key-up never comes when the window loses
 * focus or hides with the key down, so those release it too.
 */
function listenToTalkKey(code: string, setMic: SetMic): () => void {
  let held = false;
  const release = () => {
    if (!held) return;
    held = false;
    setMic(false);
  };
  const press = (event: KeyboardEvent) => {
    if (event.code !== code || isTextTarget(event.target)) return;
    event.preventDefault();
    if (event.repeat) return;
    const { muted, deafened } = useVoiceStore.getState();
    if (muted || deafened) return;
    held = true;
    setMic(true);
  };
  const keyUp = (event: KeyboardEvent) => {
    if (event.code !== code) return;
    if (!isTextTarget(event.target)) event.preventDefault();
    release();
  };
  const hidden = () => {
    if (document.visibilityState === 'hidden') release();
  };
  window.addEventListener('keydown', press);
  window.addEventListener('keyup', keyUp);
  window.addEventListener('blur', release);
  document.addEventListener('visibilitychange', hidden);
  return () => {
    window.removeEventListener('keydown', press);
    window.removeEventListener('keyup', keyUp);
    window.removeEventListener('blur', release);
    document.removeEventListener('visibilitychange', hidden);
  };
}

function sessionChanged(state: VoiceState, previous: VoiceState): boolean {
  return (
    state.inputMode !== previous.inputMode ||
    state.joinedChannelId !== previous.joinedChannelId ||
    state.pttKey !== previous.pttKey
  );
}

/** Applies the rules on every relevant change; answers the stopper. */
export function startMicRules(setMic: SetMic): () => void {
  let stopKey = () => undefined as void;
  const placeKeyListener = (state: VoiceState) => {
    stopKey();
    stopKey = () => undefined;
    if (state.inputMode === 'ptt' && state.joinedChannelId !== null && state.pttKey) {
      stopKey = listenToTalkKey(state.pttKey, setMic);
    }
  };
  placeKeyListener(useVoiceStore.getState());
  const unsubscribe = useVoiceStore.subscribe((state, previous) => {
    const changed = sessionChanged(state, previous);
    if (changed) placeKeyListener(state);
    if (state.joinedChannelId === null) return;
    if (state.inputMode === 'vad') {
      if (changed || state.muted !== previous.muted) setMic(!state.muted);
    } else if (changed || (state.muted && !previous.muted)) {
      setMic(false);
    }
  });
  return () => {
    unsubscribe();
    stopKey();
  };
}
