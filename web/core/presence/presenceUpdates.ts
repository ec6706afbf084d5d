import { updatePresence } from '../api';
import type { PresenceUpdate } from '../api';
import { currentAccessToken } from '../auth';
import { useClientStore } from '../store';
import { effectiveStatus, useOwnPresenceStore } from './presenceStore';

export type PresenceSender = (token: string, presence: PresenceUpdate) => Promise<void>;

interface Published extends PresenceUpdate {
  token: string | null;
}

function currentPresence(): Published {
  const client = useClientStore.getState();
  const own = useOwnPresenceStore.getState();
  return {
    token: currentAccessToken(),
    activity_name: own.detectedGame?.name ?? null,
    streaming: own.streaming,
    status: effectiveStatus(client.presenceStatus, own.autoIdle),
  };
}

function samePresence(a: Published, b: Published): boolean {
  return (
    a.token === b.token &&
    a.activity_name === b.activity_name &&
    a.streaming === b.streaming &&
    a.status === b.status
  );
}

/**
 * Tells the service the user's presence whenever the token, the game, the streaming flag or the
 * effective status changes. Each update goes out at once, in the order of the changes, without
 * waiting for the one before; a failed one is forgotten because the next change sends it all again.
 * A new token (sign-in, every refresh) sends it too, so the service always holds the latest.
 */
export function startPresenceUpdates(send: PresenceSender = updatePresence): () => void {
  let published: Published = { token: null, activity_name: null, streaming: false, status: 'online' };
  const publish = () => {
    const next = currentPresence();
    if (samePresence(next, published)) return;
    published = next;
    const { token, ...presence } = next;
    if (token === null) return;
    send(token, presence).catch((error: unknown) => console.warn('[presence] update failed', error));
  };
  publish();
  const stops = [useClientStore.subscribe(publish), useOwnPresenceStore.subscribe(publish)];
  return () => stops.forEach((stop) => stop());
}
