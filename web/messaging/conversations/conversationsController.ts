// Opening conversations, sending into them and creating groups. Every open starts a new sequence:
// messages answered for an earlier open, or for a session that has ended, are dropped.
import * as api from '../../core/api';
import type { DmChannel, DmMessage, Message } from '../../core/api';
import { sameId } from '../../core/ids';
import type { ConversationDelivery } from '../../core/realtime';
import { removeUnreadChannel } from '../../core/notifications';
import { useClientStore } from '../../core/store';
import { stripInvisible } from '../composer';
import { putFirst } from '../homeBase';
import { accessTokenGuard, currentAccessToken } from '../../core/auth';
import { allHold, createRequestLine } from '../../core/lateAnswers';
import { callWithToken } from '../homeBase';
import { useConversationsStore } from './conversationsStore';

const openings = createRequestLine();
let sending = false;

/** The conversation becomes the open one and its messages load; a failed load leaves them empty. */
async function showConversation(conversation: DmChannel, token: string): Promise<void> {
  const stillOpen = allHold(openings.next(), accessTokenGuard(token));
  const { conversations } = useConversationsStore.getState();
  useConversationsStore.setState({
    open: conversation,
    conversations: putFirst(conversations, conversation),
    messages: [],
  });
  removeUnreadChannel(conversation.id);
  try {
    const newestFirst = await api.listDmMessages(token, conversation.id);
    if (stillOpen()) useConversationsStore.setState({ messages: [...newestFirst].reverse() });
  } catch {
    // The conversation stays open without its history.
  }
}

/** From the side bar: the entry opens and its messages load again. */
export async function openConversation(conversation: DmChannel): Promise<void> {
  const token = currentAccessToken();
  if (token) await showConversation(conversation, token);
}

/** Opens (or makes) the conversation with a friend; answers whether it opened. */
export async function openConversationWith(friendId: string): Promise<boolean> {
  const token = currentAccessToken();
  if (!token) return false;
  const sameSession = accessTokenGuard(token);
  let conversation: DmChannel;
  try {
    conversation = await api.openDm(token, friendId);
  } catch {
    return false;
  }
  if (!sameSession()) return false;
  await showConversation(conversation, token);
  return true;
}

/** Opens the conversation with a user in the home zone; answers whether it opened. */
export async function openDirectMessage(userId: string): Promise<boolean> {
  const opened = await openConversationWith(userId);
  if (opened) useClientStore.getState().setActiveZone('home');
  return opened;
}

/** Back to the friends view. */
export function closeConversation(): void {
  openings.retire();
  useConversationsStore.setState({ open: null, messages: [] });
}

function appendMessage(message: DmMessage): ConversationDelivery {
  const { messages } = useConversationsStore.getState();
  if (messages.some((held) => sameId(held.id, message.id))) return 'already-shown';
  useConversationsStore.setState({ messages: [...messages, message] });
  return 'shown';
}

export function setDraft(draft: string): void {
  useConversationsStore.setState({ draft });
}

/** Sends the draft without its invisible characters; a failure keeps the draft and says nothing. */
export async function sendDraft(): Promise<void> {
  const { open, draft } = useConversationsStore.getState();
  const content = stripInvisible(draft);
  if (!open || content === '' || sending) return;
  const stillOpen = openings.current();
  sending = true;
  try {
    await callWithToken(
      (token) => api.sendDmMessage(token, open.id, content),
      (message) => {
        if (stillOpen()) appendMessage(message);
        useConversationsStore.setState({ draft: '' });
      },
    );
  } catch {
    // The draft stays for another try.
  } finally {
    sending = false;
  }
}

/** Creates the group and opens it with no messages. Failures reach the dialog. */
export async function createGroupConversation(name: string, memberIds: string[]): Promise<void> {
  await callWithToken(
    (token) => api.createGroupDm(token, name.trim(), memberIds),
    (conversation) => {
      openings.retire();
      const { conversations } = useConversationsStore.getState();
      useConversationsStore.setState({
        open: conversation,
        conversations: putFirst(conversations, conversation),
        messages: [],
        groupDialogOpen: false,
      });
    },
  );
}

export function setGroupDialogOpen(groupDialogOpen: boolean): void {
  useConversationsStore.setState({ groupDialogOpen });
}

/** A message.create frame for the open conversation is shown at once, once. */
export function deliverLiveMessage(message: Message): ConversationDelivery {
  const { open } = useConversationsStore.getState();
  if (!open || !sameId(open.id, message.channel_id)) return 'not-open';
  const createdAt = typeof message.created_at === 'string' ? message.created_at : new Date().toISOString();
  const { id, author_id, content } = message;
  return appendMessage({ id, author_id, content, created_at: createdAt });
}
