import { appVersion, isInsideHost, listen, type HostEvent, type HostEvents } from '../host';
import { PRESENCE_STATUSES, settings, type PresenceStatus } from '../settings';
import { useClientStore } from '../store';
import { useShellStore } from './shellStore';

function isPresenceStatus(value: unknown): value is PresenceStatus {
  return PRESENCE_STATUSES.some((status) => status === value);
}

/** Listens to a host event until the answered stopper runs; only for pages inside the host. */
export function subscribeHostEvent<E extends HostEvent>(
  event: E,
  handler: (payload: HostEvents[E]) => void,
): () => void {
  let remove: (() => void) | null = null;
  let stopped = false;
  listen(event, ({ payload }) => handler(payload))
    .then((remover) => (stopped ? remover() : (remove = remover)))
    .catch((error: unknown) => console.error(`[shell] listening to ${event} failed`, error));
  return () => {
    stopped = true;
    remove?.();
  };
}

/** Inside the host: the version for the account menu, the tray's status choice and window closing. */
export function connectHost(): () => void {
  if (!isInsideHost()) return () => undefined;
  appVersion()
    .then((version) => useShellStore.getState().setAppVersion(version))
    .catch((error: unknown) => console.error('[shell] reading the version failed', error));
  const stops = [
    subscribeHostEvent('velmora://presence-status', (status) => {
      if (isPresenceStatus(status)) useClientStore.getState().setPresenceStatus(status);
    }),
    subscribeHostEvent('velmora://window-closing', () => settings.voiceChannelId.remove()),
  ];
  return () => stops.forEach((stop) => stop());
}
