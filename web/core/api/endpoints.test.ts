import { HttpResponse } from 'msw';
import { describe, expect, it } from 'vitest';
import * as api from './ApiClient';
import { fakeService } from './fakeService';

const service = fakeService();
const T = 'tk';

function sentPath(index = 0): string {
  const sent = service.requests[index];
  return sent ? sent.url.pathname.replace('/api/v1', '') + sent.url.search : '';
}

function sentBody(index = 0): unknown {
  const body = service.requests[index]?.body ?? '';
  return body === '' ? undefined : JSON.parse(body);
}

interface Row {
  call: () => Promise<unknown>;
  method: string;
  path: string;
  token: boolean;
  body?: unknown;
}

// Method, path, token and body of every service operation, as the service expects them.
const rows: Record<string, Row> = {
  clientBootstrap: {
    call: () => api.clientBootstrap(),
    method: 'GET',
    path: '/client/bootstrap',
    token: false,
  },
  register: {
    call: () => api.register('ира', 'i@x.ru', 'pw'),
    method: 'POST',
    path: '/auth/register',
    token: false,
    body: { username: 'ира', email: 'i@x.ru', password: 'pw', accepted_terms: true },
  },
  verifyEmail: {
    call: () => api.verifyEmail('i@x.ru', '123456'),
    method: 'POST',
    path: '/auth/email/verify',
    token: false,
    body: { email: 'i@x.ru', code: '123456' },
  },
  resendVerificationEmail: {
    call: () => api.resendVerificationEmail('i@x.ru'),
    method: 'POST',
    path: '/auth/email/resend',
    token: false,
    body: { email: 'i@x.ru' },
  },
  'login without a code': {
    call: () => api.login('i@x.ru', 'pw', ''),
    method: 'POST',
    path: '/auth/login',
    token: false,
    body: { email: 'i@x.ru', password: 'pw' },
  },
  'login with a code': {
    call: () => api.login('i@x.ru', 'pw', '654321'),
    method: 'POST',
    path: '/auth/login',
    token: false,
    body: { email: 'i@x.ru', password: 'pw', totp_code: '654321' },
  },
  refresh: {
    call: () => api.refresh('rt'),
    method: 'POST',
    path: '/auth/refresh',
    token: false,
    body: { refresh_token: 'rt' },
  },
  forgotPassword: {
    call: () => api.forgotPassword('i@x.ru'),
    method: 'POST',
    path: '/auth/password/forgot',
    token: false,
    body: { email: 'i@x.ru' },
  },
  resetPassword: {
    call: () => api.resetPassword('reset', 'new'),
    method: 'POST',
    path: '/auth/password/reset',
    token: false,
    body: { token: 'reset', password: 'new' },
  },
  changePassword: {
    call: () => api.changePassword(T, 'old', 'new'),
    method: 'PATCH',
    path: '/auth/password',
    token: true,
    body: { current_password: 'old', new_password: 'new' },
  },
  logout: {
    call: () => api.logout('rt'),
    method: 'POST',
    path: '/auth/logout',
    token: false,
    body: { refresh_token: 'rt' },
  },
  listSessions: { call: () => api.listSessions(T), method: 'GET', path: '/auth/sessions', token: true },
  revokeSession: {
    call: () => api.revokeSession(T, 'ses1'),
    method: 'DELETE',
    path: '/auth/sessions/ses1',
    token: true,
  },
  revokeOtherSessions: {
    call: () => api.revokeOtherSessions(T, 'rt'),
    method: 'DELETE',
    path: '/auth/sessions',
    token: true,
    body: { refresh_token: 'rt' },
  },
  me: { call: () => api.me(T), method: 'GET', path: '/users/@me', token: true },
  userProfile: { call: () => api.userProfile('u1'), method: 'GET', path: '/users/u1', token: false },
  updateMe: {
    call: () => api.updateMe(T, { bio: 'О себе' }),
    method: 'PATCH',
    path: '/users/@me',
    token: true,
    body: { bio: 'О себе' },
  },
  mentionCounts: {
    call: () => api.mentionCounts(T),
    method: 'GET',
    path: '/users/@me/mentions',
    token: true,
  },
  updatePresence: {
    call: () => api.updatePresence(T, { activity_name: 'Игра', streaming: false, status: 'dnd' }),
    method: 'POST',
    path: '/users/@me/presence',
    token: true,
    body: { activity_name: 'Игра', streaming: false, status: 'dnd' },
  },
  'wearServerTag off': {
    call: () => api.wearServerTag(T, null),
    method: 'PUT',
    path: '/users/@me/server-tag',
    token: true,
    body: { server_id: null },
  },
  listFriends: { call: () => api.listFriends(T), method: 'GET', path: '/users/@me/friends', token: true },
  listOnlineFriends: {
    call: () => api.listOnlineFriends(T),
    method: 'GET',
    path: '/users/@me/friends/online',
    token: true,
  },
  listFriendRequests: {
    call: () => api.listFriendRequests(T),
    method: 'GET',
    path: '/users/@me/friend-requests',
    token: true,
  },
  createFriendRequest: {
    call: () => api.createFriendRequest(T, 'f@x.ru'),
    method: 'POST',
    path: '/users/@me/friend-requests',
    token: true,
    body: { email: 'f@x.ru' },
  },
  addFriendByUsername: {
    call: () => api.addFriendByUsername(T, 'ира#0001'),
    method: 'POST',
    path: '/users/@me/friend-requests',
    token: true,
    body: { username: 'ира#0001' },
  },
  addFriendById: {
    call: () => api.addFriendById(T, 'u1'),
    method: 'POST',
    path: '/users/@me/friend-requests',
    token: true,
    body: { user_id: 'u1' },
  },
  acceptFriendRequest: {
    call: () => api.acceptFriendRequest(T, 'fr1'),
    method: 'POST',
    path: '/users/@me/friend-requests/fr1/accept',
    token: true,
  },
  deleteFriendRequest: {
    call: () => api.deleteFriendRequest(T, 'fr1'),
    method: 'DELETE',
    path: '/users/@me/friend-requests/fr1',
    token: true,
  },
  deleteFriend: {
    call: () => api.deleteFriend(T, 'u1'),
    method: 'DELETE',
    path: '/users/@me/friends/u1',
    token: true,
  },
  listBlocks: { call: () => api.listBlocks(T), method: 'GET', path: '/users/@me/blocks', token: true },
  blockUser: {
    call: () => api.blockUser(T, 'u1'),
    method: 'POST',
    path: '/users/@me/blocks/u1',
    token: true,
  },
  unblockUser: {
    call: () => api.unblockUser(T, 'u1'),
    method: 'DELETE',
    path: '/users/@me/blocks/u1',
    token: true,
  },
  listDms: { call: () => api.listDms(T), method: 'GET', path: '/users/@me/dms', token: true },
  openDm: {
    call: () => api.openDm(T, 'u1'),
    method: 'POST',
    path: '/users/@me/dms',
    token: true,
    body: { friend_id: 'u1' },
  },
  createGroupDm: {
    call: () => api.createGroupDm(T, 'Компания', ['u1', 'u2']),
    method: 'POST',
    path: '/users/@me/group-dms',
    token: true,
    body: { name: 'Компания', member_ids: ['u1', 'u2'] },
  },
  listDmMessages: {
    call: () => api.listDmMessages(T, 'dm1'),
    method: 'GET',
    path: '/users/@me/dms/dm1/messages',
    token: true,
  },
  listServers: { call: () => api.listServers(T), method: 'GET', path: '/servers', token: true },
  createServer: {
    call: () => api.createServer(T, 'Клуб'),
    method: 'POST',
    path: '/servers',
    token: true,
    body: { name: 'Клуб' },
  },
  updateServer: {
    call: () => api.updateServer(T, 's1', { name: 'Клуб', tag: 'KLUB' }),
    method: 'PATCH',
    path: '/servers/s1',
    token: true,
    body: { name: 'Клуб', tag: 'KLUB' },
  },
  deleteServer: { call: () => api.deleteServer(T, 's1'), method: 'DELETE', path: '/servers/s1', token: true },
  joinDiscoverableServer: {
    call: () => api.joinDiscoverableServer(T, 's1'),
    method: 'POST',
    path: '/servers/s1/join',
    token: true,
  },
  createInvite: {
    call: () => api.createInvite(T, 's1'),
    method: 'POST',
    path: '/servers/s1/invites',
    token: true,
    body: {},
  },
  joinInvite: {
    call: () => api.joinInvite(T, 'abc'),
    method: 'POST',
    path: '/invites/abc/join',
    token: true,
  },
  serverMemberProfile: {
    call: () => api.serverMemberProfile(T, 's1'),
    method: 'GET',
    path: '/servers/s1/members/@me',
    token: true,
  },
  updateServerMemberProfile: {
    call: () => api.updateServerMemberProfile(T, 's1', { nickname: 'Ира' }),
    method: 'PATCH',
    path: '/servers/s1/members/@me',
    token: true,
    body: { nickname: 'Ира' },
  },
  listServerEmojis: {
    call: () => api.listServerEmojis(T, 's1'),
    method: 'GET',
    path: '/servers/s1/emojis',
    token: true,
  },
  createServerEmoji: {
    call: () => api.createServerEmoji(T, 's1', 'kot', '/uploads/kot.png'),
    method: 'POST',
    path: '/servers/s1/emojis',
    token: true,
    body: { name: 'kot', image_url: '/uploads/kot.png' },
  },
  deleteServerEmoji: {
    call: () => api.deleteServerEmoji(T, 's1', 'e1'),
    method: 'DELETE',
    path: '/servers/s1/emojis/e1',
    token: true,
  },
  serverFuel: { call: () => api.serverFuel(T, 's1'), method: 'GET', path: '/servers/s1/fuel', token: true },
  addServerFuel: {
    call: () => api.addServerFuel(T, 's1', 2),
    method: 'POST',
    path: '/servers/s1/fuel',
    token: true,
    body: { count: 2 },
  },
  removeServerFuel: {
    call: () => api.removeServerFuel(T, 's1', 1),
    method: 'DELETE',
    path: '/servers/s1/fuel',
    token: true,
    body: { count: 1 },
  },
  listMembers: {
    call: () => api.listMembers(T, 's1'),
    method: 'GET',
    path: '/servers/s1/members',
    token: true,
  },
  listRoles: { call: () => api.listRoles(T, 's1'), method: 'GET', path: '/servers/s1/roles', token: true },
  createRole: {
    call: () => api.createRole(T, 's1', 'Модератор', '#99AAB5'),
    method: 'POST',
    path: '/servers/s1/roles',
    token: true,
    body: { name: 'Модератор', color: '#99AAB5' },
  },
  updateRole: {
    call: () => api.updateRole(T, 's1', 'r1', { permissions: 8 }),
    method: 'PATCH',
    path: '/servers/s1/roles/r1',
    token: true,
    body: { permissions: 8 },
  },
  deleteRole: {
    call: () => api.deleteRole(T, 's1', 'r1'),
    method: 'DELETE',
    path: '/servers/s1/roles/r1',
    token: true,
  },
  assignMemberRole: {
    call: () => api.assignMemberRole(T, 's1', 'u1', 'r1'),
    method: 'PUT',
    path: '/servers/s1/members/u1/roles/r1',
    token: true,
  },
  removeMemberRole: {
    call: () => api.removeMemberRole(T, 's1', 'u1', 'r1'),
    method: 'DELETE',
    path: '/servers/s1/members/u1/roles/r1',
    token: true,
  },
  kickMember: {
    call: () => api.kickMember(T, 's1', 'u1'),
    method: 'DELETE',
    path: '/servers/s1/members/u1',
    token: true,
  },
  banMember: {
    call: () => api.banMember(T, 's1', 'u1'),
    method: 'PUT',
    path: '/servers/s1/bans/u1',
    token: true,
    body: {},
  },
  unbanMember: {
    call: () => api.unbanMember(T, 's1', 'u1'),
    method: 'DELETE',
    path: '/servers/s1/bans/u1',
    token: true,
  },
  timeoutMember: {
    call: () => api.timeoutMember(T, 's1', 'u1', 0),
    method: 'PATCH',
    path: '/servers/s1/members/u1/timeout',
    token: true,
    body: { timeout_seconds: 0 },
  },
  listBans: { call: () => api.listBans(T, 's1'), method: 'GET', path: '/servers/s1/bans', token: true },
  listAuditLog: {
    call: () => api.listAuditLog(T, 's1'),
    method: 'GET',
    path: '/servers/s1/audit-log',
    token: true,
  },
  updateMemberVoiceState: {
    call: () => api.updateMemberVoiceState(T, 's1', 'u1', { server_muted: true }),
    method: 'PATCH',
    path: '/servers/s1/members/u1/voice-state',
    token: true,
    body: { server_muted: true },
  },
  listChannels: {
    call: () => api.listChannels(T, 's1'),
    method: 'GET',
    path: '/servers/s1/channels',
    token: true,
  },
  'createChannel, public': {
    call: () => api.createChannel(T, 's1', 'общий', 'text'),
    method: 'POST',
    path: '/servers/s1/channels',
    token: true,
    body: { name: 'общий', channel_type: 'text' },
  },
  'createChannel for a role': {
    call: () => api.createChannel(T, 's1', 'штаб', 'voice', ['r1']),
    method: 'POST',
    path: '/servers/s1/channels',
    token: true,
    body: { name: 'штаб', channel_type: 'voice', allowed_role_ids: ['r1'] },
  },
  updateChannel: {
    call: () => api.updateChannel(T, 'c1', { topic: null, position: 3 }),
    method: 'PATCH',
    path: '/channels/c1',
    token: true,
    body: { topic: null, position: 3 },
  },
  deleteChannel: {
    call: () => api.deleteChannel(T, 'c1'),
    method: 'DELETE',
    path: '/channels/c1',
    token: true,
  },
  voiceToken: {
    call: () => api.voiceToken(T, 'c1'),
    method: 'POST',
    path: '/channels/c1/voice-token',
    token: true,
  },
  screenToken: {
    call: () => api.screenToken(T, 'c1'),
    method: 'POST',
    path: '/channels/c1/screen-token',
    token: true,
  },
  listMessages: {
    call: () => api.listMessages(T, 'c1'),
    method: 'GET',
    path: '/channels/c1/messages',
    token: true,
  },
  listPinnedMessages: {
    call: () => api.listPinnedMessages(T, 'c1'),
    method: 'GET',
    path: '/channels/c1/pins',
    token: true,
  },
  updateMessage: {
    call: () => api.updateMessage(T, 'm1', 'правка'),
    method: 'PATCH',
    path: '/messages/m1',
    token: true,
    body: { content: 'правка' },
  },
  deleteMessage: {
    call: () => api.deleteMessage(T, 'm1'),
    method: 'DELETE',
    path: '/messages/m1',
    token: true,
  },
  pinMessage: {
    call: () => api.pinMessage(T, 'c1', 'm1'),
    method: 'PUT',
    path: '/channels/c1/messages/m1/pin',
    token: true,
  },
  unpinMessage: {
    call: () => api.unpinMessage(T, 'c1', 'm1'),
    method: 'DELETE',
    path: '/channels/c1/messages/m1/pin',
    token: true,
  },
  'listReactions of every emoji': {
    call: () => api.listReactions(T, 'c1', 'm1'),
    method: 'GET',
    path: '/channels/c1/messages/m1/reactions/_',
    token: true,
  },
  'listReactions of one emoji': {
    call: () => api.listReactions(T, 'c1', 'm1', '👍'),
    method: 'GET',
    path: '/channels/c1/messages/m1/reactions/%F0%9F%91%8D',
    token: true,
  },
  listReactionUsers: {
    call: () => api.listReactionUsers(T, 'c1', 'm1', 'kot'),
    method: 'GET',
    path: '/channels/c1/messages/m1/reactions/kot/users',
    token: true,
  },
  addReaction: {
    call: () => api.addReaction(T, 'c1', 'm1', '❤️'),
    method: 'PUT',
    path: '/channels/c1/messages/m1/reactions/%E2%9D%A4%EF%B8%8F',
    token: true,
  },
  removeReaction: {
    call: () => api.removeReaction(T, 'c1', 'm1', 'kot'),
    method: 'DELETE',
    path: '/channels/c1/messages/m1/reactions/kot',
    token: true,
  },
  sendTyping: {
    call: () => api.sendTyping(T, 'c1'),
    method: 'POST',
    path: '/channels/c1/typing',
    token: true,
  },
  stickerPacks: { call: () => api.stickerPacks(T), method: 'GET', path: '/stickers/packs', token: true },
  applyCosmetic: {
    call: () => api.applyCosmetic(T, 'k1'),
    method: 'POST',
    path: '/cosmetics/k1/apply',
    token: true,
  },
  'createPayment for a pack': {
    call: () => api.createPayment(T, 'sticker_pack', 'p1'),
    method: 'POST',
    path: '/payments',
    token: true,
    body: { item_type: 'sticker_pack', item_id: 'p1' },
  },
  'createPayment for the subscription': {
    call: () => api.createPayment(T, 'lumeo', 'ignored'),
    method: 'POST',
    path: '/payments',
    token: true,
    body: { item_type: 'lumeo' },
  },
  siteAds: {
    call: () => api.siteAds('client_home'),
    method: 'GET',
    path: '/site/ads?placement=client_home',
    token: false,
  },
  createSupportTicket: {
    call: () =>
      api.createSupportTicket({
        email: 'i@x.ru',
        name: 'Ира',
        category: 'bug',
        subject: 'Тема',
        message: 'Текст',
      }),
    method: 'POST',
    path: '/support/tickets',
    token: false,
    body: { email: 'i@x.ru', name: 'Ира', category: 'bug', subject: 'Тема', message: 'Текст' },
  },
  readSupportTicket: {
    call: () => api.readSupportTicket('pub/1'),
    method: 'GET',
    path: '/support/tickets/pub%2F1',
    token: false,
  },
  sendSupportMessage: {
    call: () => api.sendSupportMessage('pub1', 'Ещё вопрос'),
    method: 'POST',
    path: '/support/tickets/pub1/messages',
    token: false,
    body: { message: 'Ещё вопрос' },
  },
};

describe('endpoint functions', () => {
  it.each(Object.entries(rows))('%s', async (_name, { call, method, path, token, body }) => {
    await call();

    expect(service.requests).toHaveLength(1);
    expect(service.requests[0]?.method).toBe(method);
    expect(sentPath()).toBe(path);
    expect(service.requests[0]?.headers.get('Authorization')).toBe(token ? `Bearer ${T}` : null);
    expect(sentBody()).toEqual(body);
  });

  it.each([
    ['', '/servers/discover?tab=all'],
    ['   ', '/servers/discover?tab=all'],
    ['игры', '/servers/discover?tab=all&q=%D0%B8%D0%B3%D1%80%D1%8B'],
    ['a&b=c', '/servers/discover?tab=all&q=a%26b%3Dc'],
  ])('discoverServers with the query %j asks for %s', async (query, path) => {
    service.answer(() => HttpResponse.json([]));

    await api.discoverServers(T, 'all', query);

    expect(sentPath()).toBe(path);
  });

  it('keeps an id taken from a link inside its own path segment', async () => {
    await api.joinInvite(T, '../servers/s1');

    expect(sentPath()).toBe('/invites/..%2Fservers%2Fs1/join');
  });

  it.each([
    ['sendMessage', () => api.sendMessage(T, 'c1', 'привет')],
    ['sendDmMessage', () => api.sendDmMessage(T, 'dm1', 'привет')],
  ])('%s puts a fresh random UUID into every send', async (_name, send) => {
    await send();
    await send();

    const nonces = [0, 1].map((index) => (sentBody(index) as { client_nonce: string }).client_nonce);
    for (const nonce of nonces) {
      expect(nonce).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    }
    expect(nonces[0]).not.toBe(nonces[1]);
  });

  it('sendMessage sends the reply and the attachments', async () => {
    const attachment = {
      file_name: 'кот.png',
      content_type: 'image/png',
      size_bytes: 10,
      storage_url: 'http://service.test/uploads/1.png',
      kind: 'image' as const,
    };

    await api.sendMessage(T, 'c1', 'смотри', 'm0', [attachment]);

    expect(service.requests[0]?.method).toBe('POST');
    expect(sentPath()).toBe('/channels/c1/messages');
    expect(sentBody()).toMatchObject({
      content: 'смотри',
      reply_to_message_id: 'm0',
      attachments: [attachment],
    });
  });

  it('cosmetics makes image paths absolute and leaves full URLs and missing images alone', async () => {
    const item = {
      kind: 'frame',
      name: 'Рамка',
      price_rub: 99,
      owned: false,
      lumeo_only: false,
      featured: false,
    };
    service.answer(() =>
      HttpResponse.json([
        { ...item, id: 'k1', image_url: '/static/frame.png' },
        { ...item, id: 'k2', image_url: 'https://cdn.example.ru/frame.png' },
        { ...item, id: 'k3', image_url: null },
        { ...item, id: 'k4', image_url: '' },
      ]),
    );

    const answer = await api.cosmetics(T);

    expect(answer.map((cosmetic) => cosmetic.image_url)).toEqual([
      'http://service.test/static/frame.png',
      'https://cdn.example.ru/frame.png',
      null,
      '',
    ]);
    expect(sentPath()).toBe('/cosmetics');
  });
});
