// The channel view's service calls: the channel load and the server's custom emoji.
import { listReactions, listServerEmojis } from '../../core/api';
import type { Message } from '../../core/api';
import type { LoadContext } from '../../core/loads';
import { fetchChannelMessages, fetchChannelPins, usePinsStore } from '../../core/realtime';
import { showError } from '../../core/notices';
import { useClientStore } from '../../core/store';
import { attachmentsByMessage } from '../attachments';
import { errorText } from '../../core/api';
import { trackReactionChanges, type ReactionsByMessage } from '../reactions';
import { useChannelViewStore } from '../channelState';

export const MESSAGES_LOAD_FAILED = 'Не удалось загрузить сообщения';
export const PINS_LOAD_FAILED = 'Не удалось загрузить закреплённые сообщения';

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
