import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { serverWith } from './support/fixtures.js';
import { startWithUser, type TestService, type TestUser } from './support/harness.js';

let service: TestService;
let user: TestUser;

beforeAll(async () => {
  ({ service, user } = await startWithUser('Profile'));
});
afterAll(() => service.close());

const updateMe = (who: TestUser, body: object) =>
  service.call('PATCH', '/users/@me', { token: who.token, body });

describe('updating the profile', () => {
  it('changes only the fields sent, trimmed', async () => {
    const response = await updateMe(user, {
      username: ' Профиль ',
      discriminator: '007',
      bio: ' Люблю шахматы ',
      avatar_url: '/uploads/abcdefghijklmnopqrstuvwx',
    });
    expect(response.json()).toMatchObject({
      username: 'Профиль',
      discriminator: '007',
      bio: 'Люблю шахматы',
      avatar_url: '/uploads/abcdefghijklmnopqrstuvwx',
      banner_url: '',
      email: user.email,
    });
  });

  it.each([
    ['a tag with letters', { discriminator: '12a' }, 400],
    ['a 33-digit tag', { discriminator: '1'.repeat(33) }, 400],
    ['a 191-character bio', { bio: 'я'.repeat(191) }, 400],
    ['a one-letter name', { username: 'Я' }, 400],
    ['an image that is not a web address', { banner_url: 'file:///etc/passwd' }, 400],
    ['a name and tag someone else holds', { username: 'Taken', discriminator: '4242' }, 409],
  ])('refuses %s', async (_case, body, status) => {
    const other = await service.signUp('Taken');
    await updateMe(other, { discriminator: '4242' });
    expect((await updateMe(user, body)).statusCode).toBe(status);
  });
});

describe('wearing a server tag', () => {
  it('shows the tag of a server the user belongs to, and drops it when they leave', async () => {
    const owner = await service.signUp('Owner');
    const wearer = await service.signUp('Wearer');
    const server = await serverWith(service, owner, [wearer]);
    const wear = (serverId: string | null) =>
      service.call('PUT', '/users/@me/server-tag', { token: wearer.token, body: { server_id: serverId } });
    expect((await wear(server.id)).statusCode).toBe(400);

    service.sql('INSERT INTO fuel (server_id, user_id, units) VALUES (?, ?, 22)', server.id, owner.id);
    await service.call('PATCH', `/servers/${server.id}`, { token: owner.token, body: { tag: 'ЧЕСС' } });
    expect((await wear(server.id)).statusCode).toBe(204);
    const me = async () => (await service.call('GET', '/users/@me', { token: wearer.token })).json();
    expect(await me()).toMatchObject({ server_tag: 'ЧЕСС', server_tag_id: server.id });

    await service.call('DELETE', `/servers/${server.id}/members/${wearer.id}`, { token: owner.token });
    expect(await me()).toMatchObject({ server_tag: null, server_tag_id: null });
    expect((await wear(server.id)).statusCode).toBe(404);
    expect((await wear(null)).statusCode).toBe(204);
  });
});

describe('presence updates', () => {
  it.each([
    ['an unknown status', { status: 'away' }],
    ['a streaming flag that is not a boolean', { streaming: 'yes' }],
    ['an activity that is not text', { activity_name: 5 }],
  ])('refuses %s', async (_case, body) => {
    expect((await service.call('POST', '/users/@me/presence', { token: user.token, body })).statusCode).toBe(
      400,
    );
  });
});
