// The channel view's service calls: the channel load, the server's custom emoji, jumps.
import { listReactions, listServerEmojis } from '../../core/api/ApiClient';
import type { Message } from '../../core/api/records';
import type { LoadContext } from '../../core/loads/loadSchedule';
import { fetchChannelMessages, fetchChannelPins, sameId, usePinsStore } from '../../core/realtime';
import { showError } from '../../core/shell/errorBanner';
import { useClientStore } from '../../core/store/ClientStore';
import { attachmentsByMessage } from '../attachments/attachmentRecords';
import { errorText } from '../../core/api/errorText';
import { trackReactionChanges, type ReactionsByMessage } from '../reactions/reactionChanges';
import { useChannelViewStore } from './channelViewStore';

export const MESSAGES_LOAD_FAILED = 'Не удалось загрузить сообщения';
export const PINS_LOAD_FAILED = 'Не удалось загрузить закреплённые сообщения';
export const HIGHLIGHT_MS = 1800;

/** One request per message; the map is replaced only once all have answered, and emptied when
 * any fails, so the list shows without reactions rather than with some. The user's own reaction
 * changes answered meanwhile are kept on top. */
async function loadReactions(context: LoadContext<'channel'>, messages: readonly Message[]): Promise<void> {
  const { token, channelId } = context;
  const tracking = trackReactionChanges(channelId);
  let loaded: ReactionsByMessage = {};
  try {
    const answers = await Promise.all(messages.map((message) => listReactions(token, channelId, message.id)));
    loaded = Object.fromEntries(messages.map((message, index) => [message.id, answers[index]!]));
  } catch {
    loaded = {};
  }
  const reactionsByMessage = tracking.merge(loaded);
  context.ifCurrent(() => useChannelViewStore.setState({ reactionsByMessage }));
}

async function loadMessages(context: LoadContext<'channel'>): Promise<void> {
  let messages: Message[];
  try {
    messages = await fetchChannelMessages(context.token, context.channelId);
  } catch (error) {
    context.ifCurrent(() => showError(errorText(error, MESSAGES_LOAD_FAILED)));
    return;
  }
  const applied = context.ifCurrent(() => {
    useClientStore.getState().setMessages(messages);
    useChannelViewStore.setState({ attachmentsByMessage: attachmentsByMessage(messages) });
  });
  if (applied) await loadReactions(context, messages);
}

async function loadPins(context: LoadContext<'channel'>): Promise<void> {
  try {
    const pins = await fetchChannelPins(context.token, context.channelId);
    context.ifCurrent(() => usePinsStore.getState().setPins(pins));
  } catch (error) {
    context.ifCurrent(() => showError(errorText(error, PINS_LOAD_FAILED)));
  }
}

/** The two lists load in parallel; a failure of one leaves the other's result in place. */
export async function loadChannel(context: LoadContext<'channel'>): Promise<void> {
  await Promise.all([loadMessages(context), loadPins(context)]);
}

export async function loadServerEmojis(context: LoadContext<'server'>): Promise<void> {
  const serverEmojis = await listServerEmojis(context.token, context.serverId).catch(() => []);
  context.ifCurrent(() => useChannelViewStore.setState({ serverEmojis }));
}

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
