import { voiceToken } from '../core/api';
import type { Channel } from '../core/api';
import { currentAccessToken } from '../core/auth';
import { invoke, isInsideHost } from '../core/host';
import { sameId } from '../core/ids';
import { createRequestLine, type AnswerGuard } from '../core/lateAnswers';
import { playSound } from '../core/realtime';
import type { VoiceInputMode, VoicePrefs } from '../core/settings';
import { showError, timedNotice } from '../core/notices';
import { useClientStore } from '../core/store';
import { openChannel } from '../servers/channels';
import { logVoiceFailure, messageOf, microphoneFailureReason } from './engine';
import { loadedVoiceEngine, loadVoiceEngine } from './engine';
import type { VoiceEngine } from './engine';
import type { VoiceSnapshot } from './engine';
import { presenceSound, remoteIdentities } from './joinSounds';
import {
  hasPeerConnection,
  logNoPeerConnection,
  noPeerConnectionMessage,
  webviewFacts,
} from './voiceDiagnostic';
import { emptyVoiceSession, useVoiceStore } from './voiceStore';
import { registerAccountReset } from '../core/accountScope';

// Joining, leaving and the toggles: the service call, the engine and the sounds and notices.

const CONNECTING_NOTICE_MS = 15_000;
/** A channel without a limit still holds at most this many. */
const DEFAULT_USER_LIMIT = 99;

// Each join is the newest of the line; leaving or signing out retires it, so a join that was
// overtaken while it waited for the service or the room stops without touching the newer state.
const joins = createRequestLine();

function receiveSnapshot(snapshot: VoiceSnapshot): void {
  const before = useVoiceStore.getState().remoteIdentities;
  const now = remoteIdentities(snapshot.participants);
  const sound = presenceSound(before, now);
  if (sound) playSound(sound);
  useVoiceStore.setState({ snapshot, remoteIdentities: now });
}

/** The room was lost for good: the person is told and is out of voice, their choices kept. */
function loseSession(reason: string): void {
  joins.retire();
  useVoiceStore.setState({ joinedChannelId: null, joinedChannelName: '', connecting: false });
  showError(`Не удалось подключиться к голосу: ${reason}`);
  playSound('voice-leave');
}

function engine(): Promise<VoiceEngine> {
  return loadVoiceEngine({ onState: receiveSnapshot, onError: showError, onLost: loseSession });
}

async function disconnectQuietly(): Promise<void> {
  await loadedVoiceEngine()
    ?.disconnect()
    .catch(() => undefined);
}

function joinableChannel(channelId: string): Channel | null {
  const channel = useClientStore.getState().channels.find((listed) => sameId(listed.id, channelId));
  return channel?.channel_type === 'voice' ? channel : null;
}

async function connectToChannel(
  isCurrent: AnswerGuard,
  channel: Channel,
  accessToken: string,
): Promise<boolean> {
  const { url, token } = await voiceToken(accessToken, channel.id);
  const voice = await engine();
  if (!isCurrent()) return false;
  const { prefs, muted, deafened, inputMode, speakerVolume } = useVoiceStore.getState();
  voice.applyPrefs(prefs);
  voice.setVolume(speakerVolume / 100);
  // Only the start: changes made while the room connects reach the engine through the rules.
  await voice.connect(url, token, !muted && !deafened && inputMode !== 'ptt');
  if (!isCurrent()) {
    // Left while the room was connecting; a newer join, if any, replaces the room itself.
    if (useVoiceStore.getState().joinedChannelId === null) await disconnectQuietly();
    return false;
  }
  if (useVoiceStore.getState().deafened) voice.setDeafened(true);
  const limit = channel.user_limit ?? DEFAULT_USER_LIMIT;
  if (voice.participantCount() > limit) {
    await disconnectQuietly();
    useVoiceStore.setState({ joinedChannelId: null });
    showError(`Канал заполнен: лимит ${limit} участников`);
    return false;
  }
  return true;
}

/** From the header button or the voice channel's chat hint. */
export async function joinVoice(channelId: string): Promise<void> {
  const user = useClientStore.getState().user;
  const accessToken = currentAccessToken();
  if (!user || !accessToken || useVoiceStore.getState().connecting) return;
  const channel = joinableChannel(channelId);
  if (!channel) {
    showError('Выберите голосовой канал');
    return;
  }
  openChannel(channel);
  if (!hasPeerConnection()) {
    const facts = webviewFacts();
    showError(noPeerConnectionMessage(facts));
    logNoPeerConnection(facts);
    return;
  }
  const isCurrent = joins.next();
  useVoiceStore.setState({ connecting: true, joinedChannelId: channel.id, joinedChannelName: channel.name });
  timedNotice(`Подключаюсь к голосовому каналу: ${channel.name}…`, CONNECTING_NOTICE_MS);
  try {
    if (await connectToChannel(isCurrent, channel, accessToken)) {
      playSound('voice-join');
      timedNotice(`Вы подключились к голосовому каналу: ${channel.name}`);
    }
  } catch (error) {
    if (!isCurrent()) return;
    showError(`Не удалось подключиться к голосу: ${messageOf(error)}`);
    useVoiceStore.setState({ joinedChannelId: null });
    await disconnectQuietly();
  } finally {
    if (isCurrent()) useVoiceStore.setState({ connecting: false });
  }
}

/** A native capture belongs to the room; it must not outlive the user's presence there. */
function stopNativeScreenShare(): void {
  if (!isInsideHost()) return;
  invoke('stop_native_screen_share').catch(() => undefined);
}

/** Ends the session without a word: signing out, the window closing, the page going away. */
async function dropSession(): Promise<void> {
  joins.retire();
  const { setMuted, setDeafened } = useVoiceStore.getState();
  useVoiceStore.setState({ joinedChannelId: null, joinedChannelName: '', connecting: false });
  setMuted(false);
  setDeafened(false);
  await disconnectQuietly();
}

/** The hang-up button, the joined-voice block and the header button. */
export async function leaveVoice(): Promise<void> {
  const name = useVoiceStore.getState().joinedChannelName;
  if (navigator.userAgent.includes('Windows')) stopNativeScreenShare();
  await dropSession();
  playSound('voice-leave');
  if (name) timedNotice(`Вы вышли из голосового канала: ${name}`);
}

/** The main window was closed (it only hides): leave, as if the program had ended. */
export async function leaveOnWindowClosing(): Promise<void> {
  stopNativeScreenShare();
  await dropSession();
}

/** Page unload: only the room is left; whatever else is about to vanish with the page. */
export function disconnectOnUnload(): void {
  loadedVoiceEngine()
    ?.disconnect()
    .catch(() => undefined);
}

/** The microphone as the rules want it; without a room nothing happens. */
export function setMicrophone(enabled: boolean): void {
  loadedVoiceEngine()
    ?.setMicEnabled(enabled)
    .catch((error: unknown) => {
      if (!enabled) return;
      logVoiceFailure('opening the microphone failed', error);
      showError(`Не удалось включить микрофон: ${microphoneFailureReason(error)}`);
    });
}

export function toggleMute(): void {
  const { muted, setMuted } = useVoiceStore.getState();
  setMuted(!muted);
  playSound(muted ? 'unmute' : 'mute');
}

export function toggleDeafen(): void {
  const { deafened, setDeafened, setMuted } = useVoiceStore.getState();
  const deafen = !deafened;
  // Deafening mutes too; undeafening leaves the microphone as it is, muted.
  if (deafen) setMuted(true);
  setDeafened(deafen);
  playSound(deafen ? 'deafen' : 'undeafen');
  loadedVoiceEngine()?.setDeafened(deafen);
}

export function changeSpeakerVolume(volume: number): void {
  useVoiceStore.getState().setSpeakerVolume(volume);
  loadedVoiceEngine()?.setVolume(useVoiceStore.getState().speakerVolume / 100);
}

export function changeParticipantVolume(identity: string, volume: number): void {
  const shown = Math.min(100, Math.max(0, volume));
  const { participantVolumes } = useVoiceStore.getState();
  useVoiceStore.setState({ participantVolumes: { ...participantVolumes, [identity]: shown } });
  loadedVoiceEngine()?.setParticipantVolume(identity, shown / 100);
}

/** Device changes apply at once in a room; filter changes at the next join. */
export function changePrefs(patch: Partial<VoicePrefs>): void {
  useVoiceStore.getState().mergePrefs(patch);
  loadedVoiceEngine()?.applyPrefs(patch);
}

export function changeInputMode(mode: VoiceInputMode): void {
  useVoiceStore.getState().setInputMode(mode);
}

export function changePttKey(code: string | null): void {
  useVoiceStore.getState().setPttKey(code);
}

/** Signing out leaves voice: the room goes, and muted and deafened reset as on leaving. */
export function resetVoice(): void {
  useVoiceStore.setState(emptyVoiceSession());
  loadedVoiceEngine()?.forgetParticipantVolumes();
  void dropSession();
}

registerAccountReset('voice', resetVoice);
