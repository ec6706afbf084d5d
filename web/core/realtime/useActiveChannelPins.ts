import { useMemo } from 'react';
import type { PinnedMessage } from '../api';
import { sameId } from '../ids';
import { useClientStore } from '../store';
import { usePinsStore } from './stores/pins';

/**
 * The pins to show: those of the active channel. A failed pins load leaves the list as it was,
 * which right after a switch is the previous channel's, and those must not appear under this one.
 */
export function useActiveChannelPins(): PinnedMessage[] {
  const pins = usePinsStore((state) => state.pins);
  const channelId = useClientStore((state) => state.activeChannelId);
  return useMemo(() => pins.filter((pin) => sameId(pin.channel_id, channelId)), [pins, channelId]);
}
