import { describe, expect, it } from 'vitest';
import type { Attachment, AttachmentKind, Message } from '../../core/api/records';
import { memberRecord } from '../../servers/testing/fixtures';
import { messageRecord } from '../testing/fixtures';
import { searchChannelMessages } from './channelSearch';
import { parseSearchQuery } from './parseSearchQuery';

const attachment = (kind: AttachmentKind): Attachment => ({
  id: `a-${kind}`,
  file_name: `файл.${kind}`,
  content_type: '',
  size_bytes: 1,
  storage_url: 'http://files.test/x',
  kind,
});

const people = {
  ownUser: { id: 'u-1', username: 'anna' },
  members: [
    memberRecord('u-1'),
    { ...memberRecord('u-2'), username: 'boris', nickname: 'Борода' },
    { ...memberRecord('u-3'), username: 'vera' },
  ],
};

// Oldest first, as the channel holds them.
const messages: Message[] = [
  messageRecord('plain', { author_id: 'u-1', content: 'Привет, мир', created_at: '2026-06-30T23:59:59Z' }),
  messageRecord('link', {
    author_id: 'u-2',
    content: 'смотри HTTPS://example.ru',
    created_at: '2026-07-01T00:00:00Z',
  }),
  messageRecord('bare', {
    author_id: 'u-3',
    content: 'адрес http:// и всё',
    created_at: '2026-07-01T10:00:00Z',
  }),
  messageRecord('image', {
    author_id: 'u-2',
    attachments: [attachment('image')],
    created_at: '2026-07-02T00:00:00Z',
  }),
  messageRecord('video', {
    author_id: 'u-3',
    attachments: [attachment('video')],
    created_at: '2026-07-03T00:00:00Z',
  }),
  messageRecord('doc', {
    author_id: 'u-9',
    attachments: [attachment('file')],
    content: 'отчёт',
    created_at: '2026-07-04T00:00:00Z',
  }),
  messageRecord('mention', {
    author_id: 'u-1',
    content: 'зову <@U-3> сюда',
    created_at: '2026-07-05T00:00:00Z',
  }),
];

const found = (query: string) =>
  searchChannelMessages(messages, parseSearchQuery(query), people).map((m) => m.id);

describe('channel search', () => {
  it.each([
    ['', []],
    ['   ', []],
    ['привет мир', []],
    ['привет,   МИР', ['plain']],
    ['from:anna', ['mention', 'plain']],
    ['from:борода', ['image', 'link']],
    ['from:anna from:vera', ['video', 'bare']],
    ['from:', []],
    ['mentions:ver', ['mention']],
    ['mentions:никто', []],
    ['has:link', ['link']],
    ['has:embed', ['link']],
    ['has:file', ['doc', 'video', 'image']],
    ['has:video', ['video']],
    ['has:image', ['image']],
    ['has:audio', []],
    ['has:gif отчёт', ['doc']],
    ['before:2026-07-01', ['plain']],
    ['after:2026-07-04', ['mention', 'doc']],
    ['after:2026-07-01 before:2026-07-02 from:vera', ['bare']],
    ['before:2026-07-01T10:00:00Z after:2026-07-01', ['link']],
  ])('%j finds %j', (query, ids) => {
    expect(found(query)).toEqual(ids);
  });

  it('lists the twenty newest when a non-date before: matches every message', () => {
    const many = Array.from({ length: 30 }, (_, index) => messageRecord(`m${index}`));
    const listed = searchChannelMessages(many, parseSearchQuery('before:вчера'), people).map((m) => m.id);
    expect(listed).toEqual(Array.from({ length: 20 }, (_, index) => `m${29 - index}`));
  });
});
