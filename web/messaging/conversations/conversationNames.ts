import type { DmChannel } from '../../core/api';

export const GROUP_FALLBACK_TITLE = 'Групповой DM';

export function isGroupConversation(conversation: Pick<DmChannel, 'kind'>): boolean {
  return conversation.kind === 'group';
}

/** A group's name, or the other person's name and discriminator. */
export function conversationTitle(conversation: DmChannel): string {
  if (isGroupConversation(conversation)) return conversation.name || GROUP_FALLBACK_TITLE;
  return `${conversation.friend_username || 'DM'}#${conversation.friend_discriminator || '0000'}`;
}

/** What sentences and placeholders call the conversation: the other person's name alone. */
export function conversationShortName(conversation: DmChannel): string {
  if (isGroupConversation(conversation)) return conversationTitle(conversation);
  return conversation.friend_username || conversationTitle(conversation);
}
