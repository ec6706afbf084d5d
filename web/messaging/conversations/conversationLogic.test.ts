import { describe, expect, it } from 'vitest';
import type { DmChannel, DmMessage, Friend } from '../../core/api/records';
import { parseSearchQuery } from '../search/parseSearchQuery';
import { conversationEntries } from './conversationEntries';
import { conversationShortName, conversationTitle } from './conversationNames';
import { matchesConversationSearch } from './conversationSearch';
import { chooseGroupFriends } from './groupFriends';

const dm = (changes: Partial<DmChannel>): DmChannel => ({ id: 'd1', kind: 'dm', ...changes });

describe('conversation names', () => {
  it.each([
    [{ kind: 'group', name: 'Компания' }, 'Компания', 'Компания'],
    [{ kind: 'group', name: '' }, 'Групповой DM', 'Групповой DM'],
    [{ kind: 'dm', friend_username: 'boris', friend_discriminator: '0042' }, 'boris#0042', 'boris'],
    [{ kind: 'whatever', friend_username: 'vera' }, 'vera#0000', 'vera'],
    [{ kind: 'dm' }, 'DM#0000', 'DM#0000'],
  ])('%j', (changes, title, shortName) => {
    expect(conversationTitle(dm(changes))).toBe(title);
    expect(conversationShortName(dm(changes))).toBe(shortName);
  });
});

// Local times: the feed's days are the reader's calendar days.
const at = (day: number, hours: number, minutes: number, seconds = 0) =>
  new Date(2026, 2, day, hours, minutes, seconds).toISOString();

const message = (id: string, createdAt: string, authorId = 'u-2', content = `текст ${id}`): DmMessage => ({
  id,
  author_id: authorId,
  content,
  created_at: createdAt,
});

describe('conversationEntries', () => {
  const now = new Date(2026, 2, 15, 12, 0);
  const shape = (messages: DmMessage[]) =>
    conversationEntries(messages, now).map((entry) =>
      entry.kind === 'day' ? entry.label : `${entry.message.id}${entry.compact ? ' compact' : ''}`,
    );

  it('puts a separator before each day and keeps one author compact within seven minutes', () => {
    const messages = [
      message('a', at(1, 9, 0)),
      message('b', at(14, 10, 0)),
      message('c', at(14, 10, 6)),
      message('d', at(14, 10, 14)),
      message('e', at(14, 10, 15), 'U-2'),
      message('f', at(14, 10, 16), 'u-1'),
      message('g', at(14, 23, 59)),
      message('h', at(15, 0, 1)),
      message('i', at(15, 0, 7, 59)),
    ];
    expect(shape(messages)).toEqual([
      '01 марта 2026 г.',
      'a',
      'Вчера',
      'b',
      'c compact',
      'd',
      'e compact',
      'f',
      'g',
      'Сегодня',
      'h',
      'i compact',
    ]);
  });

  it('reads "Вчера" across a month boundary', () => {
    const firstOfApril = new Date(2026, 3, 1, 8, 0);
    const entries = conversationEntries([message('a', at(31, 22, 0))], firstOfApril);
    expect(entries[0]).toMatchObject({ kind: 'day', label: 'Вчера' });
  });
});

describe('matchesConversationSearch', () => {
  const people = { ownUserId: 'u-1', ownUsername: 'Anna', title: 'boris#0042' };
  const messages = [
    message('own', '2026-06-30T23:59:59Z', 'U-1', 'Смотри https://example.ru/a'),
    message('other', '2026-07-01T00:00:00Z', 'u-2', 'Без ссылки, но с http:// в конце'),
    message('late', '2026-07-02T08:00:00Z', 'u-2', 'Ссылка HTTP://X.RU'),
  ];
  const found = (query: string) =>
    messages
      .filter((entry) => matchesConversationSearch(entry, parseSearchQuery(query), people))
      .map((entry) => entry.id);

  it.each([
    ['from:me', ['own']],
    ['from:вы', ['own']],
    ['from:ann', ['own']],
    ['from:boris', ['other', 'late']],
    ['from:0042', ['other', 'late']],
    ['has:link', ['own', 'late']],
    ['has:embed', ['own', 'late']],
    ['has:image', []],
    ['mentions:boris', []],
    ['before:2026-07-01', ['own']],
    ['after:2026-07-01', ['other', 'late']],
    ['after:2026-07-01t08:00:00z', ['late']],
    ['before:никогда ссылка', ['late']],
    ['СМОТРИ', ['own']],
    ['без ссылки', ['other']],
  ])('%s', (query, ids) => {
    expect(found(query)).toEqual(ids);
  });
});

describe('chooseGroupFriends', () => {
  const friend = (username: string, discriminator = '0001'): Friend => ({
    id: `id-${username}-${discriminator}`,
    username,
    discriminator,
  });
  const friends = [friend('Anna'), friend('boris', '0042'), friend('vera'), friend('boris', '0043')];
  const chosen = (listed: string) => chooseGroupFriends(friends, listed).map((entry) => entry.id);

  it.each([
    ['vera, anna', ['id-Anna-0001', 'id-vera-0001']],
    [' BORIS#0043 ,, ', ['id-boris-0043']],
    ['boris', ['id-boris-0042', 'id-boris-0043']],
    ['anna#0002, гриша', []],
  ])('%j', (listed, ids) => {
    expect(chosen(listed)).toEqual(ids);
  });

  it('takes the first nine in friends-list order', () => {
    const many = Array.from({ length: 12 }, (_unused, index) => friend(`f${index}`));
    const listed = many
      .map((entry) => entry.username)
      .reverse()
      .join(',');
    expect(chooseGroupFriends(many, listed).map((entry) => entry.username)).toEqual(
      many.slice(0, 9).map((entry) => entry.username),
    );
  });
});
