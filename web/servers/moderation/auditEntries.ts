import type { Ban, Member, User } from '../../core/api';
import { sameId } from '../../core/ids';

// How the audit log reads: action keys as Russian phrases and people by the names the client knows.

const ACTION_TEXT: Readonly<Record<string, string>> = {
  'member.kick': 'исключил участника',
  'member.ban': 'забанил участника',
  'member.unban': 'разбанил участника',
  'member.timeout': 'выдал тайм-аут',
  'member.timeout.clear': 'снял тайм-аут',
  'member.mute': 'замьютил в голосе',
  'member.unmute': 'снял мьют',
  'member.deafen': 'отключил звук',
  'member.undeafen': 'включил звук',
};

/** A key this client does not know yet is shown as it stands rather than hidden. */
export function auditActionText(action: string): string {
  return Object.hasOwn(ACTION_TEXT, action) ? (ACTION_TEXT[action] as string) : action;
}

const twoDigits = (value: number) => String(value).padStart(2, '0');

/** Local day and month, then hours and minutes: "05.03, 14:07". */
export function auditTime(iso: string): string {
  const time = new Date(iso);
  if (Number.isNaN(time.getTime())) return '';
  return (
    `${twoDigits(time.getDate())}.${twoDigits(time.getMonth() + 1)}, ` +
    `${twoDigits(time.getHours())}:${twoDigits(time.getMinutes())}`
  );
}

export interface KnownPeople {
  ownUser: Pick<User, 'id' | 'username'> | null;
  members: readonly Pick<Member, 'user_id' | 'username' | 'nickname'>[];
  /** The last loaded ban list: the only place a banned former member's name can come from. */
  bans: readonly Pick<Ban, 'user_id' | 'username'>[];
}

/** The name shown for a user id; unknown people get a shortened id so rows stay apart. */
export function personName(id: string | null, { ownUser, members, bans }: KnownPeople): string {
  if (!id) return '—';
  if (ownUser && sameId(id, ownUser.id)) return ownUser.username || 'вы';
  const member = members.find((candidate) => sameId(candidate.user_id, id));
  if (member) return member.nickname || member.username;
  const ban = bans.find((candidate) => sameId(candidate.user_id, id));
  if (ban) return ban.username;
  return `${id.slice(0, 8)}…`;
}
