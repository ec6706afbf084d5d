import { describe, expect, it } from 'vitest';
import { isEmptyQuery, parseSearchQuery } from './parseSearchQuery';
import { queryInstant } from './queryInstant';

describe('parseSearchQuery', () => {
  it.each([
    ['  Привет   МИР ', { text: 'привет мир' }],
    ['from:', { text: 'from:' }],
    ['from:Anna from:BORIS', { text: '', from: 'boris' }],
    ['FROM:Anna hello', { text: 'hello', from: 'anna' }],
    [
      'has:LINK mentions:Vera before:2026-07-01 after:2026-06-01',
      {
        text: '',
        has: 'link',
        mentions: 'vera',
        before: '2026-07-01',
        after: '2026-06-01',
      },
    ],
    ['to:anna http://x.ru/a:b', { text: 'to:anna http://x.ru/a:b' }],
    [':anna', { text: ':anna' }],
    ['from:a:b', { text: '', from: 'a:b' }],
  ])('%j', (query, parsed) => {
    expect(parseSearchQuery(query)).toEqual(parsed);
  });

  it('tells a blank query from one with only an operator', () => {
    expect(isEmptyQuery(parseSearchQuery('   '))).toBe(true);
    expect(isEmptyQuery(parseSearchQuery('before:нет'))).toBe(false);
  });
});

describe('queryInstant', () => {
  it.each([
    ['2026-07-01', Date.UTC(2026, 6, 1)],
    ['2026-07-01t10:30:00z', Date.UTC(2026, 6, 1, 10, 30)],
    ['2026-13-45', null],
    ['1', null],
    ['вчера', null],
  ])('%s', (value, instant) => {
    expect(queryInstant(value)).toBe(instant);
  });
});
