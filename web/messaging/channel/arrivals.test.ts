import { describe, expect, it } from 'vitest';
import type { Message } from '../../core/api/records';
import { arrivalsFromOthers, type ListTail, spokenArrival } from './arrivals';

const message = (id: string, author: string, content = id, system_kind: Message['system_kind'] = null) =>
  ({ id, author_id: author, content, system_kind, attachments: [] }) as unknown as Message;

const VIEWER = 'me';
const history = [message('m1', 'anna'), message('m2', VIEWER)];
const seenAt = (lastId: string | null, channelId = 'c1'): ListTail => ({ channelId, lastId });
const ids = (messages: readonly Message[]) => messages.map((one) => one.id);

describe('messages that arrived from others', () => {
  it.each([
    ['one from another person', seenAt('m2'), 'c1', [...history, message('m3', 'boris')], ['m3']],
    ["the viewer's own, in other letter case", seenAt('m2'), 'c1', [...history, message('m3', 'ME')], []],
    ["a mix: only the others'", seenAt('m1'), 'c1', [...history, message('m3', 'boris')], ['m3']],
    ['older history loaded above', seenAt('m2'), 'c1', [message('m0', 'boris'), ...history], []],
    ['a channel just opened', seenAt('x9', 'c0'), 'c1', [...history, message('m3', 'boris')], []],
    ['a first load', seenAt(null), 'c1', history, []],
    ['another stretch of history', seenAt('m2'), 'c1', [message('m7', 'boris'), message('m8', 'boris')], []],
    [
      'a jump to the present (many at once)',
      seenAt('m2'),
      'c1',
      [...history, ...['a', 'b', 'c', 'd', 'e', 'f'].map((id) => message(id, 'boris'))],
      [],
    ],
    ['a join notice', seenAt('m2'), 'c1', [...history, message('m3', 'boris', '', 'member_join')], []],
    ['nothing new', seenAt('m2'), 'c1', history, []],
  ])('%s', (_case, before, channelId, messages, expected) => {
    expect(ids(arrivalsFromOthers(before, channelId, messages, VIEWER))).toEqual(expected);
  });
});

describe('what is spoken', () => {
  it.each([
    ['text', message('m1', 'anna', '  привет  '), 'anna: привет'],
    ['only an attachment', message('m1', 'anna', ''), 'anna: вложение'],
    ['a long text, cut', message('m1', 'anna', 'я'.repeat(300)), `anna: ${'я'.repeat(200)}`],
  ])('%s', (_case, arrived, spoken) => {
    expect(spokenArrival('anna', arrived)).toBe(spoken);
  });
});
