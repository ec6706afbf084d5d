import { expect, it } from 'vitest';
import { channelRecord, serverRecord } from '../testing/fixtures';
import { switcherCandidates, switcherMatches } from './switcherMatches';

const servers = [serverRecord('s1', { name: 'Клуб' }), serverRecord('s2', { name: 'Работа' })];
const channels = [
  channelRecord('c1', 's1', { name: 'общий' }),
  channelRecord('k1', 's1', { name: 'Клубные дела', channel_type: 'category' }),
  channelRecord('v1', 's1', { name: 'Клубная', channel_type: 'voice' }),
  channelRecord('w1', 's1', { name: 'добро', channel_type: 'welcome' }),
];
const candidates = switcherCandidates(servers, channels);
const labels = (search: string) =>
  switcherMatches(candidates, search).map((match) => `${match.label} ${match.meta}`);

it.each([
  [
    '',
    [
      'Клуб Сервер',
      'Работа Сервер',
      'общий Текстовый канал',
      'Клубная Голосовой канал',
      'добро Текстовый канал',
    ],
  ],
  ['  КЛУБ ', ['Клуб Сервер', 'Клубная Голосовой канал']],
  ['голос', ['Клубная Голосовой канал']],
  ['сервер', ['Клуб Сервер', 'Работа Сервер']],
  ['нет такого', []],
])('"%s" matches %j', (search, expected) => {
  expect(labels(search)).toEqual(expected);
});

it('lists at most eight matches', () => {
  const many = Array.from({ length: 12 }, (_, index) =>
    serverRecord(`s${index}`, { name: `Сервер ${index}` }),
  );
  expect(switcherMatches(switcherCandidates(many, []), '')).toHaveLength(8);
});
