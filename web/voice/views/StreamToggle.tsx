import { MonitorPlay } from 'lucide-react';
import { useClientStore } from '../../core/store';

/** Shows or hides the screen shares of the voice channel; camera pictures stay either way. */
export function useStreamsShown(): [boolean, () => void] {
  const hidden = useClientStore((state) => state.voiceFocusOpen);
  const setHidden = useClientStore((state) => state.setVoiceFocusOpen);
  return [!hidden, () => setHidden(!hidden)];
}

export function streamToggleText(shown: boolean): string {
  return shown ? 'Скрыть трансляцию' : 'Показать трансляцию';
}

/** The small button beside a sharing participant in the channel list. */
export function ParticipantStreamButton() {
  const [shown, toggle] = useStreamsShown();
  return (
    <button
      type="button"
      className={shown ? 'cvm-stream is-active' : 'cvm-stream'}
      aria-label="Трансляция экрана"
      title={streamToggleText(shown)}
      onClick={toggle}
    >
      <MonitorPlay size={12} aria-hidden />
    </button>
  );
}
