import { beforeEach, expect, it } from 'vitest';
import { useClientStore } from '../../core/store/ClientStore';
import { useServerStore } from '../serverStore';
import {
  memberRecord,
  resetServerStores,
  roleRecord,
  serverRecord,
  signedInWithServer,
} from '../testing/fixtures';
import { can } from './can';
import { Permission } from './permissions';

beforeEach(() => {
  resetServerStores();
  useServerStore.setState({
    roles: [
      roleRecord('r-admin', 5, { permissions: Permission.ADMINISTRATOR }),
      roleRecord('r-kick', 4, { permissions: Permission.KICK_MEMBERS }),
    ],
    members: [memberRecord('u-admin', ['r-admin']), memberRecord('u-kick', ['r-kick'])],
  });
});

it.each([
  ['the owner of the active server', 'u-owner', Permission.BAN_MEMBERS, true],
  ['an ADMINISTRATOR-only member', 'u-admin', Permission.VIEW_AUDIT_LOG, true],
  ['a member with the bit', 'u-kick', Permission.KICK_MEMBERS, true],
  ['a member without the bit', 'u-kick', Permission.BAN_MEMBERS, false],
  ['a user without a member record', 'u-stranger', Permission.READ_MESSAGES, false],
])('can: %s', (_case, userId, bit, expected) => {
  signedInWithServer(userId);
  expect(can(bit)).toBe(expected);
});

it('reads the active server at the moment of the call', () => {
  signedInWithServer('u-kick', serverRecord('s1', { owner_id: 'u-kick' }));
  expect(can(Permission.BAN_MEMBERS)).toBe(true);
  useClientStore.setState({
    servers: [serverRecord('s1'), serverRecord('s2', { owner_id: 'u-kick' })],
    activeServerId: 's1',
  });
  expect(can(Permission.BAN_MEMBERS)).toBe(false);
});
