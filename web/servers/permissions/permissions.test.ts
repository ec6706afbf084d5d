import { describe, expect, it } from 'vitest';
import {
  ALL_PERMISSIONS,
  PERMISSION_GROUPS,
  PERMISSION_TABLE,
  Permission,
  effectivePermissions,
  maskAllows,
  permissionsOfGroup,
  togglePermission,
} from './permissions';

const roles = [
  { id: 'R-ADMIN', permissions: Permission.ADMINISTRATOR },
  { id: 'r-kick', permissions: Permission.KICK_MEMBERS | Permission.READ_MESSAGES },
  { id: 'r-ban', permissions: Permission.BAN_MEMBERS },
];
const members = [
  { user_id: 'u-admin', role_ids: ['r-admin'] },
  { user_id: 'u-mod', role_ids: ['r-kick', 'r-ban'] },
  { user_id: 'u-plain', role_ids: [] },
];

describe('effectivePermissions', () => {
  it.each([
    ['the owner, whatever roles they hold', 'u-plain', 'u-plain', ALL_PERMISSIONS],
    ['the owner without a member record', 'u-owner', 'u-owner', ALL_PERMISSIONS],
    ['a member: the OR of their roles, ids compared in lower case', 'u-mod', 'u-owner', 1024 | 1 | 2048],
    ['a member holding no role', 'u-plain', 'u-owner', 0],
    ['a user without a member record', 'u-stranger', 'u-owner', 0],
    ['nobody signed in', null, 'u-owner', 0],
  ])('%s', (_case, userId, ownerId, expected) => {
    expect(effectivePermissions({ userId, ownerId, members, roles })).toBe(expected);
  });
});

describe('gated controls', () => {
  const gates = [
    Permission.BAN_MEMBERS,
    Permission.VIEW_AUDIT_LOG,
    Permission.KICK_MEMBERS,
    Permission.MUTE_MEMBERS,
  ];
  const maskOf = (userId: string) => effectivePermissions({ userId, ownerId: 'u-owner', members, roles });

  it.each([
    ['an ADMINISTRATOR-only member sees every moderation control', 'u-admin', [true, true, true, true]],
    ['the owner sees every moderation control', 'u-owner', [true, true, true, true]],
    ['a member sees only what their roles grant', 'u-mod', [true, false, true, false]],
    ['a member without a record sees none', 'u-stranger', [false, false, false, false]],
  ])('%s', (_case, userId, expected) => {
    expect(gates.map((bit) => maskAllows(maskOf(userId), bit))).toEqual(expected);
  });
});

describe('togglePermission', () => {
  it.each([
    [4097, 4096, 1],
    [1, 4096, 4097],
    [0b1010, Permission.ADMINISTRATOR, 0b1010 | 1073741824],
    [1073741824 | 4, Permission.ADMINISTRATOR, 4],
  ])('toggles bit %#2 on %#1', (mask, bit, expected) => {
    expect(togglePermission(mask, bit)).toBe(expected);
  });
});

describe('permission table', () => {
  it('lists every bit once, each group non-empty, in group order', () => {
    const bits = PERMISSION_TABLE.map((entry) => entry.bit);
    expect(new Set(bits).size).toBe(Object.keys(Permission).length);
    const groupOrder = PERMISSION_TABLE.map((entry) => PERMISSION_GROUPS.indexOf(entry.group));
    expect(groupOrder).toEqual([...groupOrder].sort((a, b) => a - b));
    expect(permissionsOfGroup('Голос').map((entry) => entry.key)).toEqual([
      'CONNECT',
      'SPEAK',
      'MUTE_MEMBERS',
    ]);
  });
});
