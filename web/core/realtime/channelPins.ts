import { listPinnedMessages } from '../api';
import type { PinnedMessage } from '../api';
import { sameId } from '../ids';
import { useClientStore } from '../store';
import { liveChangeLog, showsChannel } from './liveChanges';
import { applyPinChangeTo, pinChangeChannel, usePinsStore, type PinChange } from './stores/pins';

const pinLog = liveChangeLog(pinChangeChannel, applyPinChangeTo);

/** A channel's pins for the channel load: the service's answer with every pin change for that
 * channel that arrived while it was on its way already applied. */
export async function fetchChannelPins(token: string, channelId: string): Promise<PinnedMessage[]> {
  const tracking = pinLog.track(channelId);
  try {
    return tracking.merge(await listPinnedMessages(token, channelId));
  } catch (error) {
    tracking.cancel();
    throw error;
  }
}

/** A pin change, live or answered to this client's own call. It is kept for a pins load of its
 * channel on its way, and shown only while its channel is the active one and the pins on screen are
 * not still the previous channel's. */
export function applyPinChange(change: PinChange): void {
  pinLog.record(change);
  const channelId = pinChangeChannel(change);
  if (!sameId(channelId, useClientStore.getState().activeChannelId)) return;
  const { pins, setPins } = usePinsStore.getState();
  if (!showsChannel(pins[0]?.channel_id, channelId)) return;
  const next = applyPinChangeTo(pins, change);
  if (next !== pins) setPins(next);
}
