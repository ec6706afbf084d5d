import { http, HttpResponse } from 'msw';
import { setupServer } from 'msw/node';
import { afterAll, afterEach, beforeAll, beforeEach, expect, it } from 'vitest';
import type { Member, Message } from '../../core/api/records';
import { useClientStore } from '../../core/store/ClientStore';
import { useServerStore } from '../serverStore';
import { reloadMembersForUnknownAuthors, UNKNOWN_AUTHOR_RELOAD_MS } from './reloadMembers';

const API = 'http://service.test/api/v1';
const service = setupServer();
const member = (userId: string) => ({ user_id: userId, username: userId }) as Member;
const message = (id: string, authorId: string) => ({ id, channel_id: 'c1', author_id: authorId }) as Message;
let loads = 0;
let clock = 0;
let stop: () => void = () => undefined;

beforeAll(() => service.listen({ onUnhandledRequest: 'error' }));
afterAll(() => service.close());

beforeEach(() => {
  loads = 0;
  clock = 0;
  service.use(
    http.get(`${API}/servers/s1/members`, () => {
      loads += 1;
      return HttpResponse.json([member('owner'), member('newcomer'), member('later')]);
    }),
  );
  useClientStore.setState({
    session: { accessToken: 'access-1', refreshToken: 'refresh-1' },
    activeServerId: 's1',
    activeChannelId: 'c1',
    messages: [message('m1', 'owner')],
  });
  useServerStore.setState({ members: [member('owner')], loadedServerId: 's1' });
  stop = reloadMembersForUnknownAuthors(() => clock);
});

afterEach(() => {
  stop();
  service.resetHandlers();
});

const arrive = (...more: Message[]) =>
  useClientStore.setState((state) => ({ messages: [...state.messages, ...more] }));

it('reloads the members when someone the list lacks writes, and the newcomer is then listed', async () => {
  arrive(message('m2', 'owner'));
  expect(loads).toBe(0);
  arrive(message('m3', 'newcomer'));
  await expect
    .poll(() => useServerStore.getState().members.map((entry) => entry.user_id))
    .toContain('newcomer');
  expect(loads).toBe(1);
});

it('reloads at most once per interval however many newcomers write', async () => {
  arrive(message('m2', 'newcomer'));
  await expect.poll(() => loads).toBe(1);
  useServerStore.setState({ members: [member('owner')] });
  clock += UNKNOWN_AUTHOR_RELOAD_MS - 1;
  arrive(message('m3', 'stranger'));
  await new Promise((done) => setTimeout(done, 50));
  expect(loads).toBe(1);
  clock += 1;
  arrive(message('m4', 'stranger'));
  await expect.poll(() => loads).toBe(2);
});
