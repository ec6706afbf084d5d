import { act, fireEvent, render, screen } from '@testing-library/react';
import { http, HttpResponse } from 'msw';
import { setupServer } from 'msw/node';
import { afterAll, afterEach, beforeAll, expect, it, vi } from 'vitest';
import type { Channel, Message, Server, User } from '../core/api/records';
import { sessionController } from '../core/auth/session';
import { ShellScreens } from './shell/ShellScreens';
import { useShellStore } from '../core/shell/shellStore';
import { useClientStore } from '../core/store/ClientStore';
import { startEdit } from '../messaging/composer/messageEditing';
import { shellSlots } from './slots';

// The first render of the whole layout loads the renderer and the icon set; a loaded machine needs headroom.
vi.setConfig({ testTimeout: 20_000 });

const API = 'http://service.test/api/v1';
const service = setupServer();
beforeAll(() => service.listen({ onUnhandledRequest: 'error' }));
afterEach(() => service.resetHandlers());
afterAll(() => service.close());

const user = { id: 'u-a', username: 'anna', discriminator: '0001', verified: false, lumeo: false } as User;
const server = { id: 's1', name: 'Сервер', owner_id: 'u-a' } as Server;
const channel = { id: 'c1', server_id: 's1', name: 'общий', channel_type: 'text', position: 0 } as Channel;
const message = {
  id: 'm1',
  channel_id: 'c1',
  author_id: 'u-a',
  reply_to_message_id: null,
  content: 'первый вариант',
  system_kind: null,
  attachments: [],
  created_at: '2026-03-14T10:00:00Z',
  updated_at: null,
} as unknown as Message;

it('a profile reload after a token refresh keeps the layout, an open edit dialog and its text', async () => {
  service.use(
    http.get(`${API}/users/@me`, () => HttpResponse.json({ ...user, username: 'anna-new' })),
    http.get(`${API}/servers`, () => HttpResponse.json([server])),
    http.get(`${API}/users/@me/mentions`, () => HttpResponse.json([])),
  );
  useShellStore.setState({ profileLoading: false, onboardingSkipped: true });
  useClientStore.setState({
    session: { accessToken: 'access-2', refreshToken: 'refresh-2' },
    user,
    servers: [server],
    channels: [channel],
    activeServerId: 's1',
    activeChannelId: 'c1',
    activeZone: 'server',
    messages: [message],
  });
  render(<ShellScreens slots={shellSlots} />);
  act(() => startEdit('m1'));
  const field = await screen.findByLabelText('Текст сообщения');
  fireEvent.change(field, { target: { value: 'правка в процессе' } });

  await act(() => sessionController.loadProfile('access-2'));

  expect(useClientStore.getState().user?.username).toBe('anna-new');
  expect(useClientStore.getState().activeZone).toBe('server');
  expect(screen.getByLabelText<HTMLTextAreaElement>('Текст сообщения').value).toBe('правка в процессе');
});
