import { HttpResponse } from 'msw';
import { beforeEach, describe, expect, it } from 'vitest';
import { fakeService } from '../../core/api/fakeService';
import { useErrorBanner } from '../../core/notices/errorBanner';
import { useClientStore } from '../../core/store/ClientStore';
import { channelRecord, resetServerStores, serverRecord, userRecord } from '../testing/fixtures';
import { createServerFromTemplate, joinByInvite } from './invitesController';
import { useOnboardingStore } from './onboardingStore';

const service = fakeService();
const created = serverRecord('s7', { name: 'Игроки', slug: 'igroki' });
const failure = { error: { message: 'Внутренняя ошибка сервиса' } };

beforeEach(() => {
  resetServerStores();
  useClientStore.setState({
    session: { accessToken: 't1', refreshToken: 'r1' },
    user: userRecord('u1'),
    activeZone: 'home',
  });
  useOnboardingStore.setState({ inviteDialog: null });
  useErrorBanner.setState({ text: 'старая ошибка' });
});

const sent = () =>
  service.requests.map(
    (request) => `${request.method} ${request.url.pathname.replace('/api/v1', '')} ${request.body}`,
  );

describe('createServerFromTemplate', () => {
  it('creates the server, the template channels in order, then an invite, and opens the server', async () => {
    service.answer(({ url }) => {
      if (url.pathname.endsWith('/invites')) return HttpResponse.json({ code: 'abc123' });
      if (url.pathname.endsWith('/channels')) return HttpResponse.json(channelRecord('c1', 's7'));
      return HttpResponse.json(created);
    });
    await createServerFromTemplate(' Игроки ', 'gaming');
    expect(sent()).toEqual([
      'POST /servers {"name":"Игроки"}',
      'POST /servers/s7/channels {"name":"мемы","channel_type":"text"}',
      'POST /servers/s7/channels {"name":"Игровая","channel_type":"voice"}',
      'POST /servers/s7/invites {}',
    ]);
    expect(useClientStore.getState()).toMatchObject({ activeServerId: 's7', activeZone: 'server' });
    expect(useOnboardingStore.getState().inviteDialog).toEqual({
      kind: 'created',
      serverName: 'Игроки',
      link: 'http://service.test/invite/igroki/abc123',
    });
    expect(useErrorBanner.getState().text).toBeNull();
  });

  it('still lists and opens the created server when a later step fails', async () => {
    service.answer(({ url }) =>
      url.pathname.endsWith('/servers')
        ? HttpResponse.json(created)
        : HttpResponse.json(failure, { status: 500 }),
    );
    await expect(createServerFromTemplate('Игроки', 'study')).rejects.toThrow();
    expect(useClientStore.getState().servers.map((server) => server.id)).toEqual(['s7']);
    expect(useClientStore.getState().activeServerId).toBe('s7');
  });
});

describe('joinByInvite', () => {
  it.each(['http://service.test/invite/igroki/abc123?from=chat', 'service.test/abc123'])(
    'joins with the code read from %s and opens the server',
    async (text) => {
      service.answer(() => HttpResponse.json(created));
      await joinByInvite(text);
      expect(sent()).toEqual(['POST /invites/abc123/join ']);
      expect(useClientStore.getState()).toMatchObject({ activeServerId: 's7', activeZone: 'server' });
      expect(useErrorBanner.getState().text).toBeNull();
    },
  );
});
