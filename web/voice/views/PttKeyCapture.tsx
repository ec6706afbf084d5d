import { useEffect, useState } from 'react';
import { pttKeyLabel } from '../pttKeyLabel';
import { changePttKey } from '../voiceController';
import { useVoiceStore } from '../voiceStore';

/** The next key press anywhere is taken (nothing else sees it); Escape keeps the old key. */
function useKeyCapture(capturing: boolean, finish: () => void): void {
  useEffect(() => {
    if (!capturing) return;
    const take = (event: KeyboardEvent) => {
      event.preventDefault();
      event.stopImmediatePropagation();
      if (event.code !== 'Escape' && event.key !== 'Escape') changePttKey(event.code);
      finish();
    };
    window.addEventListener('keydown', take, true);
    return () => window.removeEventListener('keydown', take, true);
  }, [capturing, finish]);
}

export function PttKeyCapture() {
  const pttKey = useVoiceStore((state) => state.pttKey);
  const [capturing, setCapturing] = useState(false);
  const [finish] = useState(() => () => setCapturing(false));
  useKeyCapture(capturing, finish);
  return (
    <button
      type="button"
      className={capturing ? 'ptt-capture is-capturing' : 'ptt-capture'}
      title="Нажмите, затем нажмите нужную клавишу"
      onClick={() => setCapturing(true)}
    >
      {capturing ? 'Нажмите клавишу…' : pttKeyLabel(pttKey)}
    </button>
  );
}
