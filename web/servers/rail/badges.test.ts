import { expect, it } from 'vitest';
import { serverBadge } from './badges';

const channels = [
  { id: 'c1', server_id: 's1' },
  { id: 'c2', server_id: 's1' },
];
const mentions = [
  { channel_id: 'c1', count: 2 },
  { channel_id: 'c2', count: 3 },
  { channel_id: 'elsewhere', count: 7 },
];

it.each([
  [
    'the active server sums its channels only',
    's1',
    mentions,
    ['c2', 'elsewhere'],
    { mentions: 5, unread: 1 },
  ],
  ['another server has no loaded channels', 's2', mentions, ['c1'], { mentions: 0, unread: 0 }],
  ['unread without mentions', 's1', [], ['c1', 'c2'], { mentions: 0, unread: 2 }],
  ['ids in another letter case', 'S1', [{ channel_id: 'C1', count: 4 }], ['C2'], { mentions: 4, unread: 1 }],
])('%s', (_case, serverId, counts, unread, expected) => {
  expect(serverBadge(serverId, channels, counts, unread)).toEqual(expected);
});
