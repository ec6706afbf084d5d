// Jumps to a message of the open channel: the search results, the bookmarks, the pins and the
// header's links all use it.
import { sameId } from '../../core/ids';
import { useChannelViewStore } from './channelViewStore';

export const HIGHLIGHT_MS = 1800;

let highlightTimer: ReturnType<typeof setTimeout> | undefined;

/** Message rows, join notices and join cards alike: every row of the list that stands for a message. */
function messageRow(messageId: string): HTMLElement | null {
  const rows = document.querySelectorAll<HTMLElement>('.message-list > [data-message-id]');
  return Array.from(rows).find((row) => sameId(row.dataset.messageId, messageId)) ?? null;
}

/** Scrolls the message's row to the middle of the list and flashes it; a later jump replaces the
 * flash. A message without a row is ignored. */
export function jumpToMessage(messageId: string): void {
  const row = messageRow(messageId);
  if (!row) return;
  row.scrollIntoView?.({ behavior: 'smooth', block: 'center' });
  clearTimeout(highlightTimer);
  useChannelViewStore.setState({ highlightedMessageId: row.dataset.messageId ?? messageId });
  highlightTimer = setTimeout(
    () => useChannelViewStore.setState({ highlightedMessageId: null }),
    HIGHLIGHT_MS,
  );
}
