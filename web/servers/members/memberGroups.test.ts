import { describe, expect, it } from 'vitest';
import { memberRecord, roleRecord } from '../testing/fixtures';
import { memberColor, memberGroups, memberSecondLine } from './memberGroups';

const roles = [
  roleRecord('everyone', 0, { name: '@everyone', color: '#111111' }),
  roleRecord('mod', 5, { name: 'Модератор' }),
  roleRecord('admin', 9, { name: 'Админ', color: '#ff0000' }),
  roleRecord('fan', 1, { name: 'Фанат', color: '#00ff00' }),
];

describe('memberGroups', () => {
  it('puts each member under their highest role, in list order, and leaves empty groups out', () => {
    const members = [
      memberRecord('anna', ['fan', 'admin']),
      memberRecord('boris', ['everyone']),
      memberRecord('vera', ['fan']),
      memberRecord('gleb', []),
      memberRecord('dina', ['ADMIN']),
    ];
    const groups = memberGroups(members, roles);
    expect(
      groups.map((group) => [group.heading, group.color, group.members.map((member) => member.user_id)]),
    ).toEqual([
      ['Админ — 2', '#ff0000', ['anna', 'dina']],
      ['Фанат — 1', '#00ff00', ['vera']],
      ['Участники — 2', null, ['boris', 'gleb']],
    ]);
  });
});

describe('memberColor', () => {
  it.each([
    ['a low coloured role still colours the name', ['mod', 'fan'], '#00ff00'],
    ['the member’s own order decides, not the position', ['fan', 'admin'], '#00ff00'],
    ['a role the server no longer has is skipped', ['gone', 'admin'], '#ff0000'],
    ['role ids in another letter case', ['MOD', 'Fan'], '#00ff00'],
    ['no coloured role', ['mod'], null],
  ])('%s', (_name, roleIds, expected) => {
    expect(memberColor(memberRecord('x', roleIds), roles)).toBe(expected);
  });
});

describe('memberSecondLine', () => {
  const member = { server_muted: false, server_deafened: false };
  it.each([
    ['nothing to say', member, undefined, null],
    [
      'streaming wins over the game',
      member,
      { streaming: true, activityName: 'Дота' },
      { text: 'Трансляция', title: 'Демонстрация экрана', voiceState: null },
    ],
    [
      'a game',
      member,
      { streaming: false, activityName: 'Дота' },
      { text: 'Дота', title: 'Играет Дота', voiceState: null },
    ],
    [
      'deafened over muted',
      { server_muted: true, server_deafened: true },
      undefined,
      { text: null, title: null, voiceState: 'Server deafened' },
    ],
    [
      'muted',
      { server_muted: true, server_deafened: false },
      undefined,
      { text: null, title: null, voiceState: 'Server muted' },
    ],
  ])('%s', (_name, voice, activity, expected) => {
    expect(memberSecondLine(voice, activity)).toEqual(expected);
  });
});
