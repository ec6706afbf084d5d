import { describe, expect, it } from 'vitest';
import type { Member, Role } from '../../core/api/records';
import { canSend, composerPlaceholder, counterState, MAX_CONTENT_LENGTH } from './composerLimits';
import { emojiQuery } from './emojiSuggestions';
import { hasVisibleCharacters, stripInvisible } from './invisibleCharacters';
import { buildMessageContent } from './messageContent';
import { applyMentionMap, mentionsForDisplay } from './mentionMap';
import { insertMention, mentionQuery, mentionSuggestions } from './mentionSuggestions';
import { HELP_TEXT, SHRUG, slashSuggestions } from './slashCommands';
import { namePastedFile, screenshotName } from './screenshotName';

const build = (draft: string, changes: Partial<Parameters<typeof buildMessageContent>[0]> = {}) =>
  buildMessageContent({ draft, mentionMap: new Map(), forwardContent: null, username: 'anna', ...changes });

describe('invisible characters', () => {
  const invisible = [
    '\u00AD',
    '\u034F',
    '\u061C',
    '\u180E',
    '\u200B',
    '\u200F',
    '\u202A',
    '\u202E',
    '\u2060',
    '\u206F',
    '\uFEFF',
  ];

  it.each(invisible)('U+%s is stripped', (char) => {
    expect(stripInvisible(`a${char}b`)).toBe('ab');
    expect(hasVisibleCharacters(`${char} ${char}`)).toBe(false);
  });

  it.each(['\u2010', '\u2070', '\u0600', '\u200A'])('U+%s just outside the ranges stays', (char) => {
    expect(stripInvisible(`a${char}b`)).toBe(`a${char}b`);
  });
});

describe('content building', () => {
  it.each([
    ['plain text is trimmed', '  привет  ', 'привет'],
    ['"/shrug" with trailing spaces', '/shrug   ', SHRUG],
    ['"/help"', '/help', HELP_TEXT],
    ['"/spoiler" alone goes as typed', '/spoiler', '/spoiler'],
    ['"/spoiler" with text', '/spoiler  тайна ', '||тайна||'],
    ['"/me" alone goes as typed', '/me', '/me'],
    ['"/me" with an argument', '/me   машет рукой', '*anna машет рукой*'],
    ['commands are case-sensitive', '/SHRUG', '/SHRUG'],
    ['zero-width characters vanish', '\u200Bпри\u200Dвет\uFEFF', 'привет'],
  ])('%s', (_case, draft, content) => {
    expect(build(draft)).toBe(content);
  });

  it('names "user" in "/me" when the username is unknown', () => {
    expect(build('/me ждёт', { username: null })).toBe('*user ждёт*');
  });

  it('quotes the first 8 of 10 forwarded lines and adds the own text after a blank line', () => {
    const source = Array.from({ length: 10 }, (_, index) => `строка ${index + 1}`).join('\n');
    const quoted = Array.from({ length: 8 }, (_, index) => `> строка ${index + 1}`).join('\n');
    expect(build(' смотри ', { forwardContent: source })).toBe(
      `Пересланное сообщение:\n\n${quoted}\n\nсмотри`,
    );
  });

  it('sends only the header and the quote when forwarding with an empty composer, and never rewrites commands', () => {
    expect(build('', { forwardContent: 'текст' })).toBe('Пересланное сообщение:\n\n> текст');
    expect(build('/shrug', { forwardContent: 'текст' })).toBe('Пересланное сообщение:\n\n> текст\n\n/shrug');
  });

  it('turns recorded labels into tokens, longest display form first, everywhere in the text', () => {
    const map = new Map([
      ['@Анна', '<@u-1>'],
      ['@Анна Мария', '<@u-2>'],
    ]);
    expect(applyMentionMap('@Анна Мария и @Анна, ещё раз @Анна', map)).toBe(
      '<@u-2> и <@u-1>, ещё раз <@u-1>',
    );
  });

  it('never rewrites inside a token it has just put in', () => {
    const map = new Map([
      ['@Ёжик (ops)', '<@12ab>'],
      ['@12', '<@u-9>'],
    ]);
    expect(applyMentionMap('@Ёжик (ops) и @12', map)).toBe('<@12ab> и <@u-9>');
  });

  it('leaves a label typed by hand as text when it was never picked', () => {
    expect(build('привет @boris', { mentionMap: new Map() })).toBe('привет @boris');
    expect(build('привет @boris', { mentionMap: new Map([['@boris', '<@u-2>']]) })).toBe('привет <@u-2>');
  });
});

describe('send conditions and the counter', () => {
  const base = { channelActive: true, pendingAttachments: 0, forwarding: false };

  it.each([
    ['4000 units', 'я'.repeat(MAX_CONTENT_LENGTH), true, `4000/4000 · близко к лимиту`],
    ['4001 units', 'я'.repeat(MAX_CONTENT_LENGTH + 1), false, `4001/4000 · лимит превышен`],
    ['3199 units', 'я'.repeat(3199), true, '3199/4000'],
    ['3200 units', 'я'.repeat(3200), true, '3200/4000 · близко к лимиту'],
    ['zero-width only', '\u200B\u200B', false, '2/4000 · нет видимых символов'],
    ['empty', '', false, '0/4000'],
  ])('%s', (_case, draft, sendable, counter) => {
    expect(canSend({ ...base, draft })).toBe(sendable);
    expect(counterState(draft).text).toBe(counter);
  });

  it('lets an invisible draft go with attachments or a forward, never without a channel', () => {
    expect(canSend({ ...base, draft: '\u200B', pendingAttachments: 1 })).toBe(true);
    expect(canSend({ ...base, draft: '', forwarding: true })).toBe(true);
    expect(canSend({ ...base, draft: 'текст', channelActive: false })).toBe(false);
  });

  it.each([
    [null, 'Выберите канал'],
    ['общий', 'Сообщение в #общий'],
    ['ровно-двадцать-четыре-си', 'Сообщение в #ровно-двадцать-четыре-си'],
    ['двадцать-пять-символов-ок', 'Сообщение в #двадцать-пять-символов-о…'],
  ])('placeholder for %j', (name, placeholder) => {
    expect(composerPlaceholder(name)).toBe(placeholder);
  });
});

describe('suggestions', () => {
  const role = (id: string, name: string, position: number): Role => ({
    id,
    name,
    color: null,
    position,
    permissions: 0,
  });
  const member = (id: string, username: string, nickname: string | null = null): Member => ({
    user_id: id,
    username,
    nickname,
    discriminator: '0001',
    verified: false,
    role_ids: [],
    server_muted: false,
    server_deafened: false,
  });

  it.each([
    ['@', ''],
    ['привет @Ан', 'ан'],
    ['@a.b-c_1', 'a.b-c_1'],
    ['почта@ан', null],
    ['@ан ', null],
  ])('mention query of %j', (text, query) => {
    expect(mentionQuery(text)?.query ?? null).toBe(query);
  });

  it('lists roles by importance (at most 4, no @everyone) before members (at most 8), 8 in all', () => {
    const roles = [
      role('r0', '@everyone', 99),
      ...Array.from({ length: 6 }, (_, index) => role(`r${index + 1}`, `роль ${index + 1}`, index + 1)),
    ];
    const members = Array.from({ length: 10 }, (_, index) => member(`u${index}`, `user${index}`));
    const entries = mentionSuggestions('', roles, members);
    expect(entries.map((entry) => entry.id)).toEqual(['r6', 'r5', 'r4', 'r3', 'u0', 'u1', 'u2', 'u3']);
    expect(entries[0]).toMatchObject({ label: 'роль 6', token: '<@&r6>', sideText: 'роль' });
    expect(entries[4]).toMatchObject({ label: 'user0', token: '<@u0>', sideText: 'user0#0001' });
  });

  it('matches members by username or nickname and labels them by nickname', () => {
    const entries = mentionSuggestions('бор', [], [member('u1', 'boris', 'Борис'), member('u2', 'anna')]);
    expect(entries.map((entry) => entry.label)).toEqual(['Борис']);
  });

  it('keeps the white space before the "@" when a pick replaces the query', () => {
    const text = 'привет  @бо';
    expect(insertMention(text, mentionQuery(text)!, 'Борис')).toBe('привет  @Борис ');
  });

  it.each([
    ['/', ['help', 'shrug', 'me', 'spoiler']],
    ['/S', ['shrug', 'spoiler']],
    ['/sp', ['spoiler']],
    ['/x', []],
    ['/me ', []],
    ['a /h', []],
  ])('slash suggestions for %j', (text, names) => {
    expect(slashSuggestions(text).map((command) => command.name)).toEqual(names);
  });

  it.each([
    [':sm', 'sm'],
    ['привет :+1', '+1'],
    [':s', null],
    ['a:smile', null],
    [':smile:', null],
  ])('emoji query of %j', (text, query) => {
    expect(emojiQuery(text)?.query ?? null).toBe(query);
  });
});

describe('mentions shown for editing', () => {
  it('shows known users and roles by name and keeps unknown tokens', () => {
    const names = {
      user: { id: 'me', username: 'anna', discriminator: '1', bio: null, verified: false, lumeo: false },
      members: [
        {
          user_id: 'U2',
          username: 'boris',
          nickname: 'Борис',
          discriminator: '2',
          verified: false,
          role_ids: [],
          server_muted: false,
          server_deafened: false,
        },
      ],
      roles: [{ id: 'r1', name: 'Админ', color: null, position: 1, permissions: 0 }],
    };
    const { text, map } = mentionsForDisplay('<@me> <@u2> <@&R1> <@ghost> <@&gone>', names);
    expect(text).toBe('@anna @Борис @Админ <@ghost> <@&gone>');
    expect(applyMentionMap(text, map)).toBe('<@me> <@u2> <@&R1> <@ghost> <@&gone>');
  });
});

it('names a pasted screenshot after the local date and time', () => {
  expect(screenshotName(new Date(2026, 2, 5, 9, 7, 2))).toBe('Снимок 05.03.2026, 09:07:02.png');
});

it.each([
  ['image.png', 'Снимок 05.03.2026, 09:07:02.png'],
  ['', 'Снимок 05.03.2026, 09:07:02.png'],
  ['схема.png', 'схема.png'],
])('a pasted file named %j is kept as %j with its type', (name, kept) => {
  const file = namePastedFile(new File(['x'], name, { type: 'image/png' }), new Date(2026, 2, 5, 9, 7, 2));
  expect([file.name, file.type]).toEqual([kept, 'image/png']);
});
