import { currentDeepLinks, isInsideHost, listen, onOpenUrls } from '../../core/host';
import { showError } from '../../core/notices';
import { accessTokenOf, currentAccessToken } from '../../core/auth';
import { useClientStore } from '../../core/store';
import { errorText } from '../../core/api';
import { deepLinkInvite } from './inviteLinks';
import { joinByInvite } from './invitesController';

// Invite links handed over by the host: the start URLs, later opened URLs and "deep-link" events.

const OPEN_FAILED = 'Не удалось открыть приглашение';

/** Start URLs are the same for the whole run; each is joined once, not again on every token refresh. */
const handledStartUrls = new Set<string>();

export function openInviteUrl(url: string): void {
  const text = deepLinkInvite(url);
  if (text === null) return;
  joinByInvite(text).catch((error: unknown) => showError(errorText(error, OPEN_FAILED)));
}

function openStartUrls(): void {
  currentDeepLinks()
    .then((urls) => {
      for (const url of urls ?? []) {
        if (handledStartUrls.has(url)) continue;
        handledStartUrls.add(url);
        openInviteUrl(url);
      }
    })
    .catch((error: unknown) => console.error('[invites] reading the start links failed', error));
}

function listenForLinks(): () => void {
  let stopped = false;
  const removers: (() => void)[] = [];
  const keep = (remover: () => void) => (stopped ? remover() : removers.push(remover));
  const failed = (error: unknown) => console.error('[invites] listening for links failed', error);
  onOpenUrls((urls) => urls.forEach(openInviteUrl)).then(keep, failed);
  listen('deep-link', ({ payload }) => {
    if (typeof payload === 'string') openInviteUrl(payload);
  }).then(keep, failed);
  return () => {
    stopped = true;
    removers.forEach((remove) => remove());
  };
}

/** While signed in inside the host; the listeners are replaced on every token change. Answers the stopper. */
export function keepInviteLinksOpen(): () => void {
  if (!isInsideHost()) return () => undefined;
  let stopListening: (() => void) | null = null;
  const restart = (token: string | null) => {
    stopListening?.();
    stopListening = null;
    if (!token) return;
    stopListening = listenForLinks();
    openStartUrls();
  };
  restart(currentAccessToken());
  const unsubscribe = useClientStore.subscribe((state, previous) => {
    if (accessTokenOf(state) !== accessTokenOf(previous)) restart(accessTokenOf(state));
  });
  return () => {
    unsubscribe();
    stopListening?.();
  };
}
