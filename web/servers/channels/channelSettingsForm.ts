import type { Channel, ChannelUpdate, Role } from '../../core/api';

// The settings dialog's form and the one update it sends: only what changed, nothing when nothing did.

export const DEFAULT_USER_LIMIT = 99;
export const USER_LIMIT_MAX = 999;

export interface ChannelSettingsForm {
  name: string;
  topic: string;
  coverUrl: string;
  welcomeEnabled: boolean;
  slowmodeSeconds: number;
  /** As typed into the number field; read with `readUserLimit`. */
  userLimit: string;
  isNsfw: boolean;
  isPrivate: boolean;
  roleIds: string[];
}

export function settingsForm(channel: Channel): ChannelSettingsForm {
  const roleIds = channel.allowed_role_ids ?? [];
  return {
    name: channel.name,
    topic: channel.topic ?? '',
    coverUrl: channel.cover_url ?? '',
    welcomeEnabled: channel.welcome_enabled,
    slowmodeSeconds: channel.slowmode_seconds,
    userLimit: String(channel.user_limit ?? DEFAULT_USER_LIMIT),
    isNsfw: channel.is_nsfw,
    isPrivate: roleIds.length > 0,
    roleIds: [...roleIds],
  };
}

/** Empty, zero or unreadable reads as the default; anything else is held to 1–999. */
export function readUserLimit(text: string): number {
  const value = Math.trunc(Number(text.trim()));
  if (text.trim() === '' || !Number.isFinite(value) || value === 0) return DEFAULT_USER_LIMIT;
  return Math.min(USER_LIMIT_MAX, Math.max(1, value));
}

/** Roles a channel can be restricted to: every role but "@everyone". */
export function accessRoles(roles: readonly Role[]): Role[] {
  return roles.filter((role) => role.name !== '@everyone');
}

const sorted = (ids: readonly string[]) => [...ids].sort();
const sameList = (a: readonly string[], b: readonly string[]) =>
  a.length === b.length && a.every((id, index) => id === b[index]);
const textOrNull = (text: string) => (text.trim() === '' ? null : text.trim());

function accessChanges(channel: Channel, form: ChannelSettingsForm): ChannelUpdate {
  const next = sorted(form.isPrivate ? form.roleIds : []);
  return sameList(next, sorted(channel.allowed_role_ids ?? [])) ? {} : { allowed_role_ids: next };
}

function contentChanges(channel: Channel, form: ChannelSettingsForm): ChannelUpdate {
  const changes: ChannelUpdate = {};
  if (form.slowmodeSeconds !== channel.slowmode_seconds) changes.slowmode_seconds = form.slowmodeSeconds;
  if (form.isNsfw !== channel.is_nsfw) changes.is_nsfw = form.isNsfw;
  if (channel.channel_type === 'voice') {
    const limit = readUserLimit(form.userLimit);
    if (limit !== (channel.user_limit ?? DEFAULT_USER_LIMIT)) changes.user_limit = limit;
  }
  return changes;
}

function welcomeChanges(channel: Channel, form: ChannelSettingsForm): ChannelUpdate {
  const changes: ChannelUpdate = {};
  const cover = textOrNull(form.coverUrl);
  if (cover !== textOrNull(channel.cover_url ?? '')) changes.cover_url = cover;
  if (form.welcomeEnabled !== channel.welcome_enabled) changes.welcome_enabled = form.welcomeEnabled;
  return changes;
}

/** The body of the one `updateChannel` call; an empty object means no call at all. */
export function settingsChanges(channel: Channel, form: ChannelSettingsForm): ChannelUpdate {
  const changes: ChannelUpdate = {};
  const name = form.name.trim();
  if (name !== channel.name) changes.name = name;
  if (channel.channel_type !== 'category') {
    const topic = textOrNull(form.topic);
    if ((topic ?? '') !== (channel.topic ?? '')) changes.topic = topic;
  }
  if (channel.channel_type === 'welcome') return { ...changes, ...welcomeChanges(channel, form) };
  const kindChanges = channel.channel_type === 'category' ? {} : contentChanges(channel, form);
  return { ...changes, ...accessChanges(channel, form), ...kindChanges };
}

/** Appends a picture to the rules text on a line of its own, after a blank line when text precedes it. */
export function withRulesPicture(text: string, url: string): string {
  const separator = text !== '' && !text.endsWith('\n') ? '\n\n' : '';
  return `${text}${separator}![](${url})\n`;
}

export function canDeleteChannel(channel: Channel): boolean {
  return channel.channel_type !== 'welcome' && channel.channel_type !== 'rules';
}
