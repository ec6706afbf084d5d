import { useClientStore } from '../../core/store';
import { useServerStore } from '../serverStore';

/**
 * True once the active server's channels have arrived and there are none. Until its first switch
 * answers, the list is empty only because it is still loading, and saying the server has no
 * channels then would be wrong.
 */
export function useActiveServerHasNoChannels(): boolean {
  const activeServerId = useClientStore((state) => state.activeServerId);
  const noChannels = useClientStore((state) => state.channels.length === 0);
  const loadedServerId = useServerStore((state) => state.loadedServerId);
  return activeServerId !== null && noChannels && loadedServerId === activeServerId;
}
