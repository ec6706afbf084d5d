// Permission bits as they travel in a role's `permissions` mask.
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
export type PermissionBit = (typeof Permission)[PermissionKey];

export const ALL_PERMISSIONS = Object.values(Permission).reduce<number>((mask, bit) => mask | bit, 0);
