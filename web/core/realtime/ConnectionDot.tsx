import '../../assets/styles/realtime.css';
import { useShellStore } from '../shell';
import { connectionIndicator } from './connectionIndicator';
import { useConnectionStore } from './connectionStore';

/** The gateway state in the channel header. */
export function ConnectionDot() {
  const online = useShellStore((state) => state.online);
  const status = useConnectionStore((state) => state.status);
  const { className, tooltip } = connectionIndicator(online, status);
  return <span className={className} title={tooltip} aria-label={tooltip} role="status" />;
}
