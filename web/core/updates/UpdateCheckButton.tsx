import '../../assets/styles/whats-new.css';
import { RefreshCw } from 'lucide-react';
import { installAvailableUpdate } from './updater';
import { useUpdaterStore } from './updaterStore';

/** "Проверить обновления" in the settings: the same install run as the rail's pill. */
export function UpdateCheckButton() {
  const busy = useUpdaterStore((state) => state.busy);
  return (
    <button
      type="button"
      className="ghost-button update-check-button"
      title="Проверить и установить новую версию Velmora"
      disabled={busy}
      onClick={() => void installAvailableUpdate()}
    >
      <RefreshCw size={16} aria-hidden /> Проверить обновления
    </button>
  );
}
