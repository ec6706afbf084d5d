import { describe, expect, it } from 'vitest';
import type { Message } from '../api/records';
import { announceMessage, type NewMessageContext } from './newMessageRule';

const NOW = Date.UTC(2026, 11, 15, 12, 0);

function message(fields: Partial<Message> = {}): Message {
  return {
    id: 'm1',
    channel_id: 'c-news',
    author_id: 'u-bob',
    reply_to_message_id: null,
    content: 'hello',
    system_kind: null,
    attachments: [],
    created_at: '2026-12-15T12:00:00Z',
    updated_at: null,
    deleted_at: null,
    ...fields,
  };
}

const base: NewMessageContext = {
  mode: 'all',
  serverOverrides: {},
  channelOverrides: {},
  mutes: {},
  mention: { userId: 'u-me', username: 'anna', ownRoleIds: [], suppressMassMentions: true },
  presenceStatus: 'online',
  channels: [{ id: 'c-news', server_id: 's-1', name: 'новости' }],
  now: NOW,
};

const attachment = { id: 'a1' } as Message['attachments'][number];

describe('whether a new message is announced', () => {
  it.each<[string, Partial<Message>, Partial<NewMessageContext>, 'message' | 'mention' | null]>([
    ['a message in mode "all"', {}, {}, 'message'],
    ['the user’s own message, whatever the mode', { author_id: 'U-ME', content: '@anna' }, {}, null],
    ['anything while the status is "dnd"', { content: '@anna' }, { presenceStatus: 'dnd' }, null],
    ['"@silent" and a space', { content: '@SILENT keep it down' }, {}, null],
    ['"@silent" and a line break', { content: '@silent\nshh' }, {}, null],
    ['a letter right after "@silent"', { content: '@silentx loud' }, {}, 'message'],
    ['a muted channel', { content: '@anna' }, { mutes: { 'C-NEWS': 0 } }, null],
    ['a channel whose mute has ended', {}, { mutes: { 'c-news': NOW - 1 } }, 'message'],
    ['a channel of a muted loaded server', {}, { mutes: { 's-1': NOW + 60_000 } }, null],
    [
      'a muted server whose channel is not loaded',
      { channel_id: 'c-far' },
      { mutes: { 's-1': 0 } },
      'message',
    ],
    ['no mention in mode "mentions"', {}, { mode: 'mentions' }, null],
    ['a mention in mode "mentions"', { content: 'hey @anna' }, { mode: 'mentions' }, 'mention'],
    [
      'a mention in a channel set to "none"',
      { content: '@anna' },
      { channelOverrides: { 'c-news': 'none' } },
      null,
    ],
    [
      'a server set to "all" over the global "none"',
      {},
      { mode: 'none', serverOverrides: { 's-1': 'all' } },
      'message',
    ],
    [
      '"@everyone" in capitals, suppressed, mode "mentions"',
      { content: '@EVERYONE' },
      { mode: 'mentions' },
      null,
    ],
    [
      '"@everyone" in capitals, not suppressed, mode "mentions"',
      { content: '@EVERYONE' },
      { mode: 'mentions', mention: { ...base.mention, suppressMassMentions: false } },
      'mention',
    ],
  ])('%s', (_case, fields, context, sound) => {
    expect(announceMessage(message(fields), { ...base, ...context })?.sound ?? null).toBe(sound);
  });
});

describe('the desktop notification of a message', () => {
  it('is titled after a loaded channel, tagged by channel and carries the channel for the click', () => {
    expect(announceMessage(message(), base)).toEqual({
      sound: 'message',
      title: '#новости',
      body: 'hello',
      tag: 'velmora:c-news',
      channelId: 'c-news',
    });
    expect(announceMessage(message({ channel_id: 'c-far' }), base)?.title).toBe('Новое сообщение');
  });

  it.each([
    ['a long content is cut to its first 140 characters', { content: 'я'.repeat(300) }, 'я'.repeat(140)],
    ['a cut never splits an emoji', { content: '😀'.repeat(150) }, '😀'.repeat(140)],
    ['an empty content with an attachment', { content: '', attachments: [attachment] }, 'Прислал вложение'],
    ['an empty content without one', { content: '' }, 'Новое сообщение'],
  ])('%s', (_case, fields, body) => {
    expect(announceMessage(message(fields), base)?.body).toBe(body);
  });
});
