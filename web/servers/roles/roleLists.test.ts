import { describe, expect, it } from 'vitest';
import {
  firstRoleColor,
  hierarchyList,
  highestRoleColor,
  moveRole,
  ownRoleIds,
  reorderPositions,
  roleLookup,
} from './roleLists';

const role = (id: string, position: number, color: string | null = null, name = id) => ({
  id,
  name,
  color,
  position,
  permissions: 0,
});

describe('hierarchyList', () => {
  it('drops "@everyone" and sorts by position, highest first', () => {
    const list = hierarchyList([
      role('low', 3),
      role('every', 0, null, '@everyone'),
      role('top', 9),
      role('mid', 5),
    ]);
    expect(list.map((entry) => entry.id)).toEqual(['top', 'mid', 'low']);
  });

  it('looks roles up by lower-cased id', () => {
    expect(roleLookup([role('R-1', 3, '#fff', 'Модератор')]).get('r-1')).toEqual({
      name: 'Модератор',
      color: '#fff',
    });
  });
});

describe('role colours', () => {
  const hierarchy = hierarchyList([role('top', 9), role('red', 7, '#f00'), role('blue', 5, '#00f')]);

  it.each([
    [['blue', 'red', 'top'], '#f00', '#00f'],
    [['top'], null, null],
    [['BLUE'], '#00f', '#00f'],
  ])('holding %j: highest %s, first in own order %s', (held, highest, first) => {
    expect(highestRoleColor(hierarchy, held)).toBe(highest);
    expect(firstRoleColor(hierarchy, held)).toBe(first);
  });
});

describe('ownRoleIds', () => {
  it.each([
    ['u-1', ['r-1']],
    ['U-1', ['r-1']],
    ['u-2', []],
    [null, []],
  ])('for %s', (userId, expected) => {
    expect(ownRoleIds([{ user_id: 'u-1', role_ids: ['r-1'] }], userId)).toEqual(expected);
  });
});

describe('reordering', () => {
  const ordered = [role('a', 5), role('b', 4), role('c', 3)];

  it.each([
    ['bottom to top', 'c', 'a', ['c', 'a', 'b']],
    ['top to bottom: after the target', 'a', 'c', ['b', 'c', 'a']],
    ['down by one', 'a', 'b', ['b', 'a', 'c']],
    ['up by one', 'c', 'b', ['a', 'c', 'b']],
    ['onto itself', 'b', 'b', ['a', 'b', 'c']],
    ['unknown target', 'b', 'zz', ['a', 'b', 'c']],
  ])('%s', (_case, dragged, target, expected) => {
    expect(moveRole(ordered, dragged, target).map((entry) => entry.id)).toEqual(expected);
  });

  it('moving the bottom role of three to the top gives positions 5, 4, 3', () => {
    const positions = reorderPositions(moveRole(ordered, 'c', 'a'));
    expect(positions.map((entry) => [entry.id, entry.position])).toEqual([
      ['c', 5],
      ['a', 4],
      ['b', 3],
    ]);
  });
});
