import { HttpResponse } from 'msw';
import { beforeEach, describe, expect, it } from 'vitest';
import type { Channel } from '../../core/api/records';
import { fakeService } from '../../core/api/fakeService';
import { useErrorBanner } from '../../core/notices/errorBanner';
import { useClientStore } from '../../core/store/ClientStore';
import { channelRecord, resetServerStores, signedInWithServer } from '../testing/fixtures';
import { createChannelInActiveServer, deleteChannelFromList, moveChannel } from './channelsController';

const service = fakeService();

const channels: Channel[] = [
  channelRecord('cat', 's1', { channel_type: 'category', position: 0 }),
  channelRecord('voice', 's1', { channel_type: 'voice', position: 1 }),
  channelRecord('general', 's1', { position: 2 }),
  channelRecord('news', 's1', { position: 3 }),
];

const listedIds = () => useClientStore.getState().channels.map((channel) => channel.id);

beforeEach(() => {
  resetServerStores();
  signedInWithServer('u-owner');
  useClientStore.setState({ channels, activeChannelId: 'general' });
  useErrorBanner.setState({ text: null });
});

describe('moveChannel', () => {
  it('sends every channel of the server its new index, not only the moved one', async () => {
    await moveChannel('news', 'voice');
    expect(listedIds()).toEqual(['cat', 'news', 'voice', 'general']);
    const sent = service.requests.map((request) => [
      request.method,
      request.url.pathname.split('/').at(-1),
      JSON.parse(request.body),
    ]);
    expect(sent).toEqual(
      expect.arrayContaining([
        ['PATCH', 'cat', { position: 0 }],
        ['PATCH', 'news', { position: 1 }],
        ['PATCH', 'voice', { position: 2 }],
        ['PATCH', 'general', { position: 3 }],
      ]),
    );
    expect(sent).toHaveLength(4);
  });

  it('keeps the new order and reports the failure when the service refuses', async () => {
    service.answer(() =>
      HttpResponse.json({ error: { message: 'Внутренняя ошибка сервиса' } }, { status: 500 }),
    );
    await moveChannel('news', 'voice');
    expect(listedIds()).toEqual(['cat', 'news', 'voice', 'general']);
    expect(useErrorBanner.getState().text).toBeTruthy();
  });
});

describe('deleteChannelFromList', () => {
  it.each([
    ['the first text channel when the active one goes', channels, 'general', 'news'],
    [
      'the first channel that is not a category when no text is left',
      channels.slice(0, 3),
      'general',
      'voice',
    ],
    ['nothing when only a category is left', channels.slice(0, 1).concat(channels[2]!), 'general', null],
  ])('makes active %s', async (_name, list, deleted, expected) => {
    useClientStore.setState({ channels: list, activeChannelId: deleted });
    await deleteChannelFromList(deleted);
    expect(useClientStore.getState().activeChannelId).toBe(expected);
    expect(listedIds()).not.toContain(deleted);
  });

  it('leaves the active channel alone when another one is deleted', async () => {
    await deleteChannelFromList('news');
    expect(useClientStore.getState().activeChannelId).toBe('general');
  });
});

describe('createChannelInActiveServer', () => {
  it.each([
    ['text', ['r1'], { name: 'мемы', channel_type: 'text', allowed_role_ids: ['r1'] }, 'new'],
    ['category', [], { name: 'мемы', channel_type: 'category' }, 'general'],
  ] as const)(
    'creates a %s channel, appends it and opens it unless it is a category',
    async (type, roles, body, active) => {
      service.answer(() => HttpResponse.json(channelRecord('new', 's1', { channel_type: type })));
      await createChannelInActiveServer('  мемы ', type, [...roles]);
      expect(JSON.parse(service.requests[0]!.body)).toEqual(body);
      expect(listedIds().at(-1)).toBe('new');
      expect(useClientStore.getState().activeChannelId).toBe(active);
    },
  );
});
