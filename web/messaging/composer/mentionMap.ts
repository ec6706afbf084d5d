import type { Member, Role, User } from '../../core/api';
import { sameId } from '../../core/ids';

/** Display form "@" + label → mention token. */
export type MentionMap = ReadonlyMap<string, string>;

export const userToken = (userId: string): string => `<@${userId}>`;
export const roleToken = (roleId: string): string => `<@&${roleId}>`;

/**
 * Longest display form first, so "@Анна Мария" wins over "@Анна". One pass over the text: a token
 * already put in is never searched again, so a label such as "@12" cannot land inside "<@12abc>".
 */
export function applyMentionMap(text: string, map: MentionMap): string {
  const forms = [...map.keys()].filter((form) => form !== '').sort((a, b) => b.length - a.length);
  if (forms.length === 0) return text;
  const anyForm = new RegExp(forms.map(escapeRegExp).join('|'), 'g');
  return text.replace(anyForm, (form) => map.get(form) ?? form);
}

function escapeRegExp(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

export interface MentionNames {
  user: User | null;
  members: readonly Member[];
  roles: readonly Role[];
}

export interface DisplayText {
  text: string;
  map: Map<string, string>;
}

const TOKEN = /<@(&?)([^<>\s]+)>/g;

function nameFor(isRole: boolean, id: string, { user, members, roles }: MentionNames): string | null {
  if (isRole) return roles.find((role) => sameId(role.id, id))?.name ?? null;
  if (user && sameId(user.id, id)) return user.username;
  const member = members.find((candidate) => sameId(candidate.user_id, id));
  return member ? member.nickname || member.username : null;
}

/** Known mention tokens become "@" + name for editing, each recorded so the save turns it back. */
export function mentionsForDisplay(content: string, names: MentionNames): DisplayText {
  const map = new Map<string, string>();
  const text = content.replace(TOKEN, (token, ampersand: string, id: string) => {
    const name = nameFor(ampersand === '&', id, names);
    if (name === null) return token;
    map.set(`@${name}`, token);
    return `@${name}`;
  });
  return { text, map };
}
