import '../../assets/styles/whats-new.css';
import { Download } from 'lucide-react';
import { installAvailableUpdate } from './updater';
import { useUpdaterStore } from './updaterStore';

/** In the server rail while a newer version is known; a click installs it. */
export function UpdatePill() {
  const version = useUpdaterStore((state) => state.availableVersion);
  const busy = useUpdaterStore((state) => state.busy);
  if (!version) return null;
  const label = `Доступно обновление ${version} — нажмите, чтобы установить`;
  return (
    <button
      type="button"
      className="server-pill update-pill"
      title={label}
      aria-label={label}
      disabled={busy}
      onClick={() => void installAvailableUpdate()}
    >
      <Download size={20} aria-hidden />
    </button>
  );
}
