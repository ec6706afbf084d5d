import { sameId } from '../../core/ids';
// Permission bits as the service stores them in a role's `permissions` mask. The table order is the
// order the roles dialog lists them in, grouped.

export const Permission = {
  READ_MESSAGES: 1,
  READ_MESSAGE_HISTORY: 2,
  SEND_MESSAGES: 4,
  CREATE_INVITE: 8,
  CONNECT: 16,
  SPEAK: 32,
  MANAGE_SERVER: 64,
  MANAGE_CHANNELS: 128,
  MANAGE_ROLES: 256,
  MANAGE_MESSAGES: 512,
  KICK_MEMBERS: 1024,
  BAN_MEMBERS: 2048,
  MUTE_MEMBERS: 4096,
  VIEW_AUDIT_LOG: 8192,
  ADMINISTRATOR: 1 << 30,
} as const;

export type PermissionKey = keyof typeof Permission;

export const PERMISSION_GROUPS = ['Основные', 'Сообщения', 'Голос', 'Модерация', 'Управление'] as const;
export type PermissionGroup = (typeof PERMISSION_GROUPS)[number];

export interface PermissionEntry {
  key: PermissionKey;
  bit: number;
  label: string;
  group: PermissionGroup;
}

function entry(key: PermissionKey, label: string, group: PermissionGroup): PermissionEntry {
  return { key, bit: Permission[key], label, group };
}

export const PERMISSION_TABLE: readonly PermissionEntry[] = [
  entry('READ_MESSAGES', 'Читать сообщения', 'Основные'),
  entry('READ_MESSAGE_HISTORY', 'Читать историю', 'Основные'),
  entry('CREATE_INVITE', 'Создавать приглашения', 'Основные'),
  entry('SEND_MESSAGES', 'Отправлять сообщения', 'Сообщения'),
  entry('MANAGE_MESSAGES', 'Управлять сообщениями', 'Сообщения'),
  entry('CONNECT', 'Подключаться к голосу', 'Голос'),
  entry('SPEAK', 'Говорить в голосе', 'Голос'),
  entry('MUTE_MEMBERS', 'Мьютить участников', 'Голос'),
  entry('KICK_MEMBERS', 'Кикать участников', 'Модерация'),
  entry('BAN_MEMBERS', 'Банить участников', 'Модерация'),
  entry('VIEW_AUDIT_LOG', 'Смотреть аудит-лог', 'Модерация'),
  entry('MANAGE_CHANNELS', 'Управлять каналами', 'Управление'),
  entry('MANAGE_ROLES', 'Управлять ролями', 'Управление'),
  entry('MANAGE_SERVER', 'Управлять сервером', 'Управление'),
  entry('ADMINISTRATOR', 'Администратор (все права)', 'Управление'),
];

export function permissionsOfGroup(group: PermissionGroup): PermissionEntry[] {
  return PERMISSION_TABLE.filter((permission) => permission.group === group);
}

/** The owner's mask: every bit set. */
export const ALL_PERMISSIONS = -1;

export function hasPermission(mask: number, bit: number): boolean {
  return (mask & bit) !== 0;
}

export function togglePermission(mask: number, bit: number): number {
  return mask ^ bit;
}

/** Whether a mask grants a bit, administrators holding every bit. */
export function maskAllows(mask: number, bit: number): boolean {
  return hasPermission(mask, Permission.ADMINISTRATOR) || hasPermission(mask, bit);
}

export interface PermissionSubject {
  userId: string | null;
  ownerId: string | null;
  members: readonly { user_id: string; role_ids: readonly string[] }[];
  roles: readonly { id: string; permissions: number }[];
}

export function effectivePermissions({ userId, ownerId, members, roles }: PermissionSubject): number {
  if (!userId) return 0;
  if (ownerId && sameId(ownerId, userId)) return ALL_PERMISSIONS;
  const member = members.find((candidate) => sameId(candidate.user_id, userId));
  if (!member) return 0;
  const held = new Set(member.role_ids.map((id) => id.toLowerCase()));
  return roles.reduce((mask, role) => (held.has(role.id.toLowerCase()) ? mask | role.permissions : mask), 0);
}
