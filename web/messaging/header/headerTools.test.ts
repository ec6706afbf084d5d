import { beforeEach, describe, expect, it } from 'vitest';
import { channelRecord } from '../../servers/testing/fixtures';
import { messageRecord } from '../testing/fixtures';
import { setChatZoom, useChatAppearance, zoomChat } from '../channelState/chatAppearance';
import { channelExport } from './channelExport';
import { headerName, slowModeLabel } from './headerLabels';
import { mentionsOf, unreadChannelsOf } from './inboxLists';
import { firstMessageOfDay } from './jumpToDate';

describe('header texts', () => {
  it.each([
    ['ровно-двадцать-четыре-зн', 'ровно-двадцать-четыре-зн'],
    ['двадцать-пять-знаков-ровн', 'двадцать-пять-знаков-ров…'],
    ['😀'.repeat(25), `${'😀'.repeat(24)}…`],
  ])('cuts %s', (name, shown) => {
    expect(headerName(name)).toBe(shown);
  });

  it.each([
    [45, '45с'],
    [59, '59с'],
    [60, '1м'],
    [90, '2м'],
    [3600, '1ч'],
    [5400, '2ч'],
  ])('slow mode of %i s reads %s', (seconds, label) => {
    expect(slowModeLabel(seconds)).toBe(label);
  });
});

describe('zoomChat', () => {
  beforeEach(() => setChatZoom(1));

  it.each([
    [1.25, +0.05, 1.25],
    [0.85, -0.05, 0.85],
    [1.1, +0.05, 1.15],
    [0.9, -0.05, 0.85],
    [1.23, +0.05, 1.25],
  ])('from %f by %f gives %f', (start, step, zoom) => {
    setChatZoom(start);
    zoomChat(step);
    expect(useChatAppearance.getState().zoom).toBe(zoom);
    expect(localStorage.getItem('velmora_chat_zoom')).toBe(String(zoom));
  });

  it('steps through the whole range without drifting off the hundredths', () => {
    setChatZoom(0.85);
    const seen: number[] = [];
    for (let step = 0; step < 9; step += 1) {
      zoomChat(0.05);
      seen.push(useChatAppearance.getState().zoom);
    }
    expect(seen).toEqual([0.9, 0.95, 1, 1.05, 1.1, 1.15, 1.2, 1.25, 1.25]);
  });
});

describe('channel export', () => {
  const messages = [
    messageRecord('m1', { author_id: 'U-1', content: 'моё', created_at: '2026-03-14T10:00:00Z' }),
    messageRecord('m2', {
      author_id: 'u-2',
      content: 'чужое\nв две строки',
      created_at: '2026-03-14T10:05:00.5+03:00',
    }),
  ];

  it('names own messages by username and everyone else by raw id, in the exact layout', () => {
    const file = channelExport(
      'общий',
      messages,
      { id: 'u-1', username: 'anna' },
      new Date('2026-03-15T23:30:00Z'),
    );
    expect(file.fileName).toBe('velmora-общий-2026-03-15.md');
    expect(file.text).toBe(
      '# общий\n\nExported from Velmora on 2026-03-15T23:30:00.000Z\n\n' +
        '## anna - 2026-03-14T10:00:00.000Z\n\nмоё\n' +
        '\n' +
        '## u-2 - 2026-03-14T07:05:00.500Z\n\nчужое\nв две строки\n',
    );
  });

  it('writes only the heading for a channel without loaded messages', () => {
    const file = channelExport('пусто', [], null, new Date('2026-01-02T00:00:00Z'));
    expect(file.text).toBe('# пусто\n\nExported from Velmora on 2026-01-02T00:00:00.000Z\n\n');
  });
});

describe('jump to date', () => {
  const at = (day: number, hour: number) => new Date(2026, 2, day, hour).toISOString();
  const messages = [
    messageRecord('m1', { created_at: at(13, 23) }),
    messageRecord('m2', { created_at: at(14, 0) }),
    messageRecord('m3', { created_at: at(15, 9) }),
  ];

  it.each([
    ['2026-03-01', 'm1'],
    ['2026-03-14', 'm2'],
    ['2026-03-15', 'm3'],
    ['2026-03-16', null],
    ['', null],
  ])('%s goes to %s', (value, id) => {
    expect(firstMessageOfDay(messages, value)?.id ?? null).toBe(id);
  });
});

describe('inbox lists', () => {
  it('lists the active server’s unread channels by name, without categories or other servers', () => {
    const channels = [
      channelRecord('c1', 's1', { name: 'флуд' }),
      channelRecord('c2', 's1', { name: 'арт' }),
      channelRecord('c3', 's1', { name: 'раздел', channel_type: 'category' }),
      channelRecord('c4', 's2', { name: 'чужой' }),
      channelRecord('c5', 's1', { name: 'прочитан' }),
    ];
    const unread = unreadChannelsOf(channels, 'S1', ['C1', 'c2', 'c3', 'c4']);
    expect(unread.map((channel) => channel.name)).toEqual(['арт', 'флуд']);
  });

  it('lists the loaded mentions of the user newest first, at most fifty', () => {
    const messages = Array.from({ length: 60 }, (_, index) =>
      messageRecord(`m${index}`, { content: index % 2 === 0 ? `эй <@U-1>` : 'без упоминания <@u-12>' }),
    );
    const mentions = mentionsOf(messages, 'u-1');
    expect(mentions).toHaveLength(30);
    expect(mentions[0]!.id).toBe('m58');
    expect(mentionsOf([...messages, ...messages], 'u-1')).toHaveLength(50);
    expect(mentionsOf(messages, null)).toEqual([]);
  });
});
