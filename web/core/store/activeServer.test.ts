import { describe, expect, it } from 'vitest';
import { chooseActiveServer } from './activeServer';

describe('chooseActiveServer', () => {
  const servers = [{ id: 's1' }, { id: 's2' }];
  it.each([
    ['the stored server when listed', 's2', 's2'],
    ['the stored server whatever the letter case', 'S2', 's2'],
    ['the first when the stored one is missing', 'gone', 's1'],
    ['the first when nothing is stored', null, 's1'],
  ])('%s', (_case, stored, expected) => {
    expect(chooseActiveServer(servers, stored)).toBe(expected);
  });

  it('none for an empty list', () => {
    expect(chooseActiveServer([], 's1')).toBeNull();
  });
});
