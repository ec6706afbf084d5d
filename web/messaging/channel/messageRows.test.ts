import { describe, expect, it } from 'vitest';
import type { Member, Role, User } from '../../core/api/records';
import { authorDisplay, UNKNOWN_AUTHOR_NAME } from '../channelState/authorDisplay';
import { isGrouped } from './messageGrouping';
import { splitSilent } from './silentMessage';
import { scrollState, scrollStateAfterEvent } from './stickyScroll';
import { typingText } from './typingText';
import { welcomeRenderOptions, WELCOMED_PERSON_ID, withPersonMentions } from './welcomePlaceholders';

const at = (time: string) => `2026-03-14T${time}Z`;
const message = (author: string, created_at: string, reply: string | null = null) => ({
  author_id: author,
  created_at,
  reply_to_message_id: reply,
});

describe('grouping under the row above', () => {
  it.each([
    ['4:59 apart, same author', message('a', at('10:00:00')), message('a', at('10:04:59')), true],
    ['exactly 5:00 apart', message('a', at('10:00:00')), message('a', at('10:05:00')), false],
    ['a reply', message('a', at('10:00:00')), message('a', at('10:00:10'), 'm1'), false],
    ['another author', message('a', at('10:00:00')), message('b', at('10:00:10')), false],
    ['across midnight', message('a', '2026-03-14T23:58:00Z'), message('a', '2026-03-15T00:01:00Z'), true],
    ['same author in other letter case', message('A1', at('10:00:00')), message('a1', at('10:01:00')), true],
  ])('%s', (_case, previous, current, grouped) => {
    expect(isGrouped(previous, current)).toBe(grouped);
  });

  it('never groups the first message', () => {
    expect(isGrouped(undefined, message('a', at('10:00:00')))).toBe(false);
  });
});

describe('typing line text', () => {
  it.each([
    [[], null],
    [['Анна'], 'Анна печатает…'],
    [['Анна', 'Борис'], 'Анна и Борис печатают…'],
    [['Анна', 'Борис', 'Вера'], 'Анна, Борис и Вера печатают…'],
    [['Анна', 'Борис', 'Вера', 'Глеб'], 'Несколько человек печатают…'],
  ])('%j', (names, text) => {
    expect(typingText(names)).toBe(text);
  });
});

describe('silent prefix', () => {
  it.each([
    ['@SILENT word', { silent: true, text: 'word' }],
    ['@silent\n  two lines', { silent: true, text: 'two lines' }],
    ['@silentword', { silent: false, text: '@silentword' }],
    ['@silent', { silent: false, text: '@silent' }],
    ['say @silent x', { silent: false, text: 'say @silent x' }],
  ])('%j', (content, split) => {
    expect(splitSilent(content)).toEqual(split);
  });
});

describe('welcome placeholders', () => {
  it('turns each name placeholder, in any case and with inner spaces, into the person’s mention', () => {
    const token = `<@${WELCOMED_PERSON_ID}>`;
    expect(withPersonMentions('Привет, {USER}! Ты {  ник } и {nickname}, не {other}')).toBe(
      `Привет, ${token}! Ты ${token} и ${token}, не {other}`,
    );
  });

  it('resolves the person to their name and colour and leaves other mentions to the rows', () => {
    const options = welcomeRenderOptions(
      { resolveMention: (id) => (id === 'u-2' ? 'Боря' : undefined), compactImages: true },
      { name: 'anna', color: '#ff0000' },
    );
    expect(options.resolveMention?.(WELCOMED_PERSON_ID)).toEqual({ name: 'anna', color: '#ff0000' });
    expect(options.resolveMention?.('u-2')).toBe('Боря');
    expect(options.compactImages).toBe(true);
  });
});

describe('author display', () => {
  const roles: Role[] = [
    { id: 'r-everyone', name: '@everyone', color: '#000000', position: 9, permissions: 0 },
    { id: 'r-low', name: 'Гость', color: '#00ff00', position: 1, permissions: 0 },
    { id: 'r-high', name: 'Админ', color: '#ff0000', position: 5, permissions: 0 },
    { id: 'r-plain', name: 'Без цвета', color: null, position: 8, permissions: 0 },
  ];
  const member = (roleIds: string[]): Member => ({
    user_id: 'u-2',
    username: 'boris',
    nickname: 'Боря',
    discriminator: '0002',
    verified: true,
    role_ids: roleIds,
    server_muted: false,
    server_deafened: false,
    server_tag: 'TAG',
    server_tag_id: 's-9',
  });
  const self: User = {
    id: 'u-1',
    username: 'anna',
    discriminator: '0001',
    bio: null,
    verified: false,
    lumeo: false,
  };

  it.each([
    [
      'highest coloured role wins, @everyone and colourless roles skipped',
      ['r-low', 'r-high', 'r-plain', 'r-everyone'],
      '#ff0000',
    ],
    ['only colourless roles', ['r-plain'], null],
    ['no roles', [], null],
  ])('%s', (_case, roleIds, color) => {
    expect(authorDisplay('u-2', { user: self, members: [member(roleIds)], roles }).color).toBe(color);
  });

  it('shows a member by username, not nickname, with the member decor', () => {
    const display = authorDisplay('U-2', { user: self, members: [member([])], roles });
    expect(display).toMatchObject({
      name: 'boris',
      verified: true,
      serverTag: 'TAG',
      serverTagServerId: 's-9',
    });
  });

  it('takes the own look from the signed-in user and the colour from the own membership', () => {
    const ownMember = { ...member(['r-high']), user_id: 'u-1', username: 'old-name', verified: true };
    const display = authorDisplay('u-1', { user: self, members: [ownMember], roles });
    expect(display).toMatchObject({ name: 'anna', verified: false, color: '#ff0000' });
  });

  it('names an unknown author "Участник" without colour or avatar', () => {
    expect(authorDisplay('u-404', { user: self, members: [], roles })).toMatchObject({
      name: UNKNOWN_AUTHOR_NAME,
      avatarUrl: null,
      color: null,
    });
  });
});

describe('scroll thresholds', () => {
  it.each([
    [39, true, false],
    [40, false, false],
    [200, false, false],
    [201, false, true],
  ])('%i px from the bottom', (distance, stickToBottom, showJumpButton) => {
    expect(scrollState({ scrollHeight: 1000 + distance, scrollTop: 500, clientHeight: 500 })).toEqual({
      stickToBottom,
      showJumpButton,
    });
  });
});

describe('a scroll event while held at the bottom', () => {
  const grownBy200 = { scrollHeight: 1200, scrollTop: 500, clientHeight: 500 };
  it.each([
    ['content grew under the list', grownBy200, 500, true, { stickToBottom: true, backToBottom: true }],
    ['the reader moved up', grownBy200, 520, true, { stickToBottom: false, backToBottom: false }],
    ['the reader had already left', grownBy200, 500, false, { stickToBottom: false, backToBottom: false }],
    [
      'still at the bottom',
      { ...grownBy200, scrollHeight: 1000 },
      400,
      true,
      { stickToBottom: true, backToBottom: false },
    ],
  ])('%s', (_case, metrics, previousScrollTop, sticking, expected) => {
    expect(scrollStateAfterEvent(metrics, previousScrollTop, sticking)).toMatchObject(expected);
  });
});
