// Who reacted with an emoji, loaded on the first hover over its button and kept for the run; this
// client's own toggle of that emoji drops the entry so the next hover asks again.
import { create } from 'zustand';
import { accountGuard } from '../../core/accountScope';
import { listReactionUsers } from '../../core/api';
import { currentAccessToken } from '../../core/auth';
import { registerAccountReset } from '../../core/accountScope';

export const SHOWN_REACTION_USERS = 8;

export const useReactionUsersStore = create<{ users: Record<string, string[]> }>()(() => ({ users: {} }));

export const forgetAllReactionUsers = (): void => useReactionUsersStore.setState({ users: {} });

export const reactionUsersKey = (messageId: string, emoji: string): string => `${messageId}:${emoji}`;

const inFlight = new Set<string>();

/** Loads once per message and emoji; a failure is forgotten so the next hover tries again. */
export async function loadReactionUsers(channelId: string, messageId: string, emoji: string): Promise<void> {
  const key = reactionUsersKey(messageId, emoji);
  const token = currentAccessToken();
  if (!token || inFlight.has(key) || useReactionUsersStore.getState().users[key]) return;
  inFlight.add(key);
  const sameAccount = accountGuard();
  try {
    const users = await listReactionUsers(token, channelId, messageId, emoji);
    if (!sameAccount()) return;
    const names = users.map((user) => `${user.username}#${user.discriminator}`);
    useReactionUsersStore.setState((state) => ({ users: { ...state.users, [key]: names } }));
  } catch {
    // Ignored: the tooltip keeps asking to hover.
  } finally {
    inFlight.delete(key);
  }
}

export function forgetReactionUsers(messageId: string, emoji: string): void {
  const key = reactionUsersKey(messageId, emoji);
  useReactionUsersStore.setState((state) => {
    const { [key]: _dropped, ...kept } = state.users;
    return { users: kept };
  });
}

export function reactionTooltip(emoji: string, names: readonly string[] | undefined, count: number): string {
  if (names === undefined) return `${emoji} — наведите, чтобы увидеть кто`;
  if (names.length === 0) return emoji;
  if (names.length <= SHOWN_REACTION_USERS) return `${names.join(', ')} — ${emoji}`;
  const shown = names.slice(0, SHOWN_REACTION_USERS).join(', ');
  return `${shown} и ещё ${count - SHOWN_REACTION_USERS} — ${emoji}`;
}

registerAccountReset('reactionUsers', forgetAllReactionUsers);
