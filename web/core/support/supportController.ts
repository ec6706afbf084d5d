import * as api from '../api';
import { errorText } from '../api';
import { actOnce } from '../pendingActions';
import { settings } from '../settings';
import { showError } from '../notices';
import { useClientStore } from '../store';
import { useSupportStore } from './supportStore';

// Support calls carry no access token: the ticket's public token alone names it.

export const CREATE_FAILED = 'Не удалось создать обращение';
export const REPLY_FAILED = 'Не удалось отправить сообщение в поддержку';
export const REFRESH_FAILED = 'Не удалось обновить обращение';

export function canCreateTicket(subject: string, message: string): boolean {
  return subject.trim() !== '' && message.trim() !== '';
}

/** The pending-action key of creating a ticket; its button reads it to show it is busy. */
export const CREATE_TICKET_KEY = 'support:create-ticket';

/** A second submit while the first is pending does nothing: two clicks make one ticket. */
export async function createTicket(): Promise<void> {
  await actOnce(CREATE_TICKET_KEY, sendNewTicket);
}

async function sendNewTicket(): Promise<void> {
  const user = useClientStore.getState().user;
  const { category, subject, message } = useSupportStore.getState();
  if (!user || !canCreateTicket(subject, message)) return;
  showError(null);
  try {
    const thread = await api.createSupportTicket({
      email: user.email ?? '',
      name: `${user.username}#${user.discriminator}`,
      category,
      subject: subject.trim(),
      message: message.trim(),
    });
    settings.supportPublicToken.write(thread.ticket.public_token);
    useSupportStore.setState({ thread, subject: '', message: '' });
  } catch (error) {
    showError(errorText(error, CREATE_FAILED));
  }
}

export async function replyToTicket(): Promise<void> {
  const { thread, reply } = useSupportStore.getState();
  if (!thread || reply.trim() === '') return;
  showError(null);
  try {
    const answered = await api.sendSupportMessage(thread.ticket.public_token, reply.trim());
    useSupportStore.setState({ thread: answered, reply: '' });
  } catch (error) {
    showError(errorText(error, REPLY_FAILED));
  }
}

function knownPublicToken(): string | null {
  return useSupportStore.getState().thread?.ticket.public_token || settings.supportPublicToken.read() || null;
}

export async function refreshTicket(): Promise<void> {
  const token = knownPublicToken();
  if (!token) return;
  try {
    useSupportStore.setState({ thread: await api.readSupportTicket(token) });
  } catch (error) {
    showError(errorText(error, REFRESH_FAILED));
  }
}

/** At start the stored ticket is read once; a failure leaves the card on its empty form. */
export function readStoredTicket(): () => void {
  const token = settings.supportPublicToken.read();
  if (token) {
    api
      .readSupportTicket(token)
      // A ticket created or refreshed meanwhile is newer than this answer.
      .then((thread) => {
        if (!useSupportStore.getState().thread) useSupportStore.setState({ thread });
      })
      .catch((error: unknown) => console.warn('[support] reading the stored ticket failed', error));
  }
  return () => undefined;
}
