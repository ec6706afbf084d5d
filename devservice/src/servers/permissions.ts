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

export type PermissionBit = (typeof Permission)[keyof typeof Permission];

export const ALL_PERMISSIONS = Object.values(Permission).reduce((mask, bit) => mask | bit, 0);

/** What "@everyone" may do in a new server: read, write, invite and talk. */
export const DEFAULT_EVERYONE_PERMISSIONS =
  Permission.READ_MESSAGES |
  Permission.READ_MESSAGE_HISTORY |
  Permission.SEND_MESSAGES |
  Permission.CREATE_INVITE |
  Permission.CONNECT |
  Permission.SPEAK;

/** The owner holds everything; ADMINISTRATOR grants everything; otherwise the OR of the roles. */
export function effectiveMask(isOwner: boolean, roleMasks: readonly number[]): number {
  if (isOwner) return ALL_PERMISSIONS;
  const mask = roleMasks.reduce((combined, roleMask) => combined | roleMask, 0);
  return (mask & Permission.ADMINISTRATOR) !== 0 ? ALL_PERMISSIONS : mask & ALL_PERMISSIONS;
}

export const hasPermission = (mask: number, bit: PermissionBit): boolean => (mask & bit) !== 0;

export const PERMISSION_REFUSALS: Record<PermissionBit, string> = {
  [Permission.READ_MESSAGES]: 'Нет права читать сообщения',
  [Permission.READ_MESSAGE_HISTORY]: 'Нет права читать историю',
  [Permission.SEND_MESSAGES]: 'Нет права отправлять сообщения',
  [Permission.CREATE_INVITE]: 'Нет права создавать приглашения',
  [Permission.CONNECT]: 'Нет права подключаться к голосу',
  [Permission.SPEAK]: 'Нет права говорить в голосе',
  [Permission.MANAGE_SERVER]: 'Нет права управлять сервером',
  [Permission.MANAGE_CHANNELS]: 'Нет права управлять каналами',
  [Permission.MANAGE_ROLES]: 'Нет права управлять ролями',
  [Permission.MANAGE_MESSAGES]: 'Нет права управлять сообщениями',
  [Permission.KICK_MEMBERS]: 'Нет права исключать участников',
  [Permission.BAN_MEMBERS]: 'Нет права банить участников',
  [Permission.MUTE_MEMBERS]: 'Нет права мьютить участников',
  [Permission.VIEW_AUDIT_LOG]: 'Нет права смотреть аудит-лог',
  [Permission.ADMINISTRATOR]: 'Нужны права администратора',
};
