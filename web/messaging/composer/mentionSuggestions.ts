import type { Member, Role } from '../../core/api';
import { roleToken, userToken } from './mentionMap';

export const MAX_ROLE_SUGGESTIONS = 4;
export const MAX_MEMBER_SUGGESTIONS = 8;
export const MAX_MENTION_SUGGESTIONS = 8;

export interface MentionSuggestion {
  kind: 'role' | 'member';
  id: string;
  label: string;
  token: string;
  sideText: string;
  color: string | null;
}

// "@" at the start or after white space, then the query up to the end of the text.
const MENTION_QUERY = /(^|\s)@([A-Za-z0-9_а-яёА-ЯЁ.-]*)$/u;

export interface MentionQuery {
  /** Where the "@" stands in the text. */
  start: number;
  query: string;
}

export function mentionQuery(text: string): MentionQuery | null {
  const match = MENTION_QUERY.exec(text);
  if (!match) return null;
  return { start: match.index + match[1]!.length, query: match[2]!.toLowerCase() };
}

export function mentionSuggestions(
  query: string,
  roles: readonly Role[],
  members: readonly Member[],
): MentionSuggestion[] {
  const roleEntries = roles
    .filter((role) => role.name !== '@everyone' && role.name.toLowerCase().includes(query))
    .sort((a, b) => b.position - a.position)
    .slice(0, MAX_ROLE_SUGGESTIONS)
    .map<MentionSuggestion>((role) => ({
      kind: 'role',
      id: role.id,
      label: role.name,
      token: roleToken(role.id),
      sideText: 'роль',
      color: role.color,
    }));
  const memberEntries = members
    .filter(
      (member) =>
        member.username.toLowerCase().includes(query) ||
        (member.nickname ?? '').toLowerCase().includes(query),
    )
    .slice(0, MAX_MEMBER_SUGGESTIONS)
    .map<MentionSuggestion>((member) => ({
      kind: 'member',
      id: member.user_id,
      label: member.nickname || member.username,
      token: userToken(member.user_id),
      sideText: `${member.username}#${member.discriminator}`,
      color: null,
    }));
  return [...roleEntries, ...memberEntries].slice(0, MAX_MENTION_SUGGESTIONS);
}

/** The draft after picking: the trailing "@" + query becomes "@" + label and a space. */
export function insertMention(text: string, query: MentionQuery, label: string): string {
  return `${text.slice(0, query.start)}@${label} `;
}
