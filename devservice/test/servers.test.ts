import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { Permission } from '../src/servers/permissions.js';
import { createRole, errorOf, fixedChannel, giveRole, serverWith } from './support/fixtures.js';
import { startTestService, type TestService, type TestUser } from './support/harness.js';

let service: TestService;
let owner: TestUser;
let member: TestUser;
let outsider: TestUser;

beforeAll(async () => {
  service = await startTestService();
  owner = await service.signUp('Owner');
  member = await service.signUp('Member');
  outsider = await service.signUp('Outsider');
});
afterAll(() => service.close());

describe('creating and joining a server', () => {
  it('creates "@everyone" and the text channel "общий", owned by the creator', async () => {
    const server = await serverWith(service, owner);
    const listed = (await service.call('GET', '/servers', { token: owner.token })).json();
    expect(listed).toContainEqual(
      expect.objectContaining({ id: server.id, owner_id: owner.id, name: 'Клуб', tag: '' }),
    );
    const channels = (
      await service.call('GET', `/servers/${server.id}/channels`, { token: owner.token })
    ).json();
    expect(channels).toEqual([
      expect.objectContaining({ name: 'общий', channel_type: 'text', allowed_role_ids: [] }),
    ]);
    const roles = (await service.call('GET', `/servers/${server.id}/roles`, { token: owner.token })).json();
    expect(roles).toEqual([expect.objectContaining({ name: '@everyone', position: 0 })]);
    expect(roles[0].permissions & Permission.SEND_MESSAGES).toBeTruthy();
    expect(roles[0].permissions & Permission.MANAGE_ROLES).toBeFalsy();
  });

  it('posts one "member_join" message in the welcome channel, even when the invite is used twice', async () => {
    const server = await serverWith(service, owner);
    const welcome = fixedChannel(service, server.id, 'welcome', 'привет');
    const { code } = (
      await service.call('POST', `/servers/${server.id}/invites`, { token: owner.token, body: {} })
    ).json();
    for (let attempt = 0; attempt < 2; attempt += 1) {
      expect((await service.call('POST', `/invites/${code}/join`, { token: member.token })).json().id).toBe(
        server.id,
      );
    }
    const messages = (
      await service.call('GET', `/channels/${welcome.id}/messages`, { token: owner.token })
    ).json();
    expect(messages).toEqual([expect.objectContaining({ author_id: member.id, system_kind: 'member_join' })]);
    const general = (
      await service.call('GET', `/channels/${server.generalId}/messages`, { token: owner.token })
    ).json();
    expect(general).toEqual([]);
    const members = (
      await service.call('GET', `/servers/${server.id}/members`, { token: member.token })
    ).json();
    expect(members.map((entry: { user_id: string }) => entry.user_id)).toEqual([owner.id, member.id]);
  });

  it('makes invite codes of lower-case letters and digits, accepted in any case', async () => {
    const server = await serverWith(service, owner);
    const { code } = (
      await service.call('POST', `/servers/${server.id}/invites`, { token: owner.token, body: {} })
    ).json();
    expect(code).toMatch(/^[a-z0-9]{10}$/);
    const joined = await service.call('POST', `/invites/${code.toUpperCase()}/join`, {
      token: outsider.token,
    });
    expect(joined.json().id).toBe(server.id);
  });

  it('refuses an unknown invite code', async () => {
    const response = await service.call('POST', '/invites/nope/join', { token: member.token });
    expect(response.statusCode).toBe(404);
  });

  it('lets only the owner delete the server', async () => {
    const server = await serverWith(service, owner, [member]);
    expect((await service.call('DELETE', `/servers/${server.id}`, { token: member.token })).statusCode).toBe(
      403,
    );
    expect((await service.call('DELETE', `/servers/${server.id}`, { token: owner.token })).statusCode).toBe(
      204,
    );
    expect(
      (await service.call('GET', `/servers/${server.id}/channels`, { token: owner.token })).statusCode,
    ).toBe(404);
  });
});

describe('authorization', () => {
  it('refuses a non-member reading a channel or its server', async () => {
    const server = await serverWith(service, owner, [member]);
    for (const path of [`/channels/${server.generalId}/messages`, `/servers/${server.id}/members`]) {
      const response = await service.call('GET', path, { token: outsider.token });
      expect(response.statusCode).toBe(403);
      expect(errorOf(response)).toMatch(/[а-я]/);
    }
  });

  it('refuses a member without MANAGE_ROLES deleting a role, and allows it once granted', async () => {
    const server = await serverWith(service, owner, [member]);
    const manager = await createRole(service, owner, server.id, Permission.MANAGE_ROLES, 'менеджер');
    const target = await createRole(service, owner, server.id, 0, 'цель');
    const refused = await service.call('DELETE', `/servers/${server.id}/roles/${target}`, {
      token: member.token,
    });
    expect(refused.statusCode).toBe(403);
    expect(errorOf(refused)).toBe('Нет права управлять ролями');
    await giveRole(service, owner, server.id, member, manager);
    expect(
      (await service.call('DELETE', `/servers/${server.id}/roles/${target}`, { token: member.token }))
        .statusCode,
    ).toBe(204);
  });

  it('keeps a role manager below their own highest role and within their own rights', async () => {
    const server = await serverWith(service, owner, [member]);
    const manager = await createRole(service, owner, server.id, Permission.MANAGE_ROLES, 'менеджер');
    await giveRole(service, owner, server.id, member, manager);
    const lower = await createRole(service, owner, server.id, 0, 'ниже');
    const cases: [string, string, object][] = [
      ['edits their own role', manager, { name: 'я главный' }],
      ['grants ADMINISTRATOR', lower, { permissions: Permission.ADMINISTRATOR }],
      ['lifts a role above their own', lower, { position: 100 }],
    ];
    for (const [, roleId, body] of cases) {
      const response = await service.call('PATCH', `/servers/${server.id}/roles/${roleId}`, {
        token: member.token,
        body,
      });
      expect(response.statusCode).toBe(403);
    }
    const allowed = await service.call('PATCH', `/servers/${server.id}/roles/${lower}`, {
      token: member.token,
      body: { permissions: Permission.MANAGE_ROLES | Permission.READ_MESSAGES },
    });
    expect(allowed.statusCode).toBe(200);
  });

  it('hides a private channel from members without an allowed role', async () => {
    const server = await serverWith(service, owner, [member]);
    const vip = await createRole(service, owner, server.id, 0, 'vip');
    const secret = (
      await service.call('POST', `/servers/${server.id}/channels`, {
        token: owner.token,
        body: { name: 'секрет', channel_type: 'text', allowed_role_ids: [vip] },
      })
    ).json();
    const visibleNames = async () =>
      (await service.call('GET', `/servers/${server.id}/channels`, { token: member.token }))
        .json()
        .map((channel: { name: string }) => channel.name);
    expect(await visibleNames()).toEqual(['общий']);
    expect(
      (await service.call('GET', `/channels/${secret.id}/messages`, { token: member.token })).statusCode,
    ).toBe(404);
    await giveRole(service, owner, server.id, member, vip);
    expect(await visibleNames()).toEqual(['общий', 'секрет']);
    expect(
      (await service.call('GET', `/channels/${secret.id}/messages`, { token: member.token })).statusCode,
    ).toBe(200);
    await service.call('DELETE', `/servers/${server.id}/members/${member.id}/roles/${vip}`, {
      token: owner.token,
    });
    expect(await visibleNames()).toEqual(['общий']);
  });

  it('refuses deleting the last role that opens a private channel', async () => {
    const server = await serverWith(service, owner);
    const vip = await createRole(service, owner, server.id, 0, 'vip');
    await service.call('POST', `/servers/${server.id}/channels`, {
      token: owner.token,
      body: { name: 'секрет', channel_type: 'text', allowed_role_ids: [vip] },
    });
    const response = await service.call('DELETE', `/servers/${server.id}/roles/${vip}`, {
      token: owner.token,
    });
    expect(response.statusCode).toBe(400);
    expect(errorOf(response)).toContain('секрет');
  });

  it('lets ADMINISTRATOR alone do what any bit allows', async () => {
    const server = await serverWith(service, owner, [member]);
    const admin = await createRole(service, owner, server.id, Permission.ADMINISTRATOR, 'админ');
    await giveRole(service, owner, server.id, member, admin);
    const response = await service.call('PATCH', `/servers/${server.id}`, {
      token: member.token,
      body: { name: 'Новый' },
    });
    expect(response.statusCode).toBe(200);
  });
});

describe('server settings', () => {
  let serverId: string;
  beforeAll(async () => {
    serverId = (await serverWith(service, owner)).id;
    const other = await serverWith(service, owner);
    await service.call('PATCH', `/servers/${other.id}`, { token: owner.token, body: { slug: 'taken-slug' } });
    service.sql('INSERT INTO fuel (server_id, user_id, units) VALUES (?, ?, 22)', other.id, owner.id);
    await service.call('PATCH', `/servers/${other.id}`, { token: owner.token, body: { tag: 'TAKEN' } });
  });

  it.each([
    ['a slug with upper case', { slug: 'Bad-Slug' }, 400],
    ['a two-letter slug', { slug: 'ab' }, 400],
    ['a taken slug', { slug: 'taken-slug' }, 409],
    ['a 65-character name', { name: 'я'.repeat(65) }, 400],
    ['a 51-character description', { description: 'я'.repeat(51) }, 400],
    ['a tag below level 4', { tag: 'CLUB' }, 403],
    ['a lower-case tag', { tag: 'club' }, 400],
    ['an image URL with a script scheme', { icon_url: 'javascript:alert(1)' }, 400],
  ])('refuses %s', async (_case, body, status) => {
    const response = await service.call('PATCH', `/servers/${serverId}`, { token: owner.token, body });
    expect(response.statusCode).toBe(status);
    expect(errorOf(response)).toMatch(/[А-Яа-я]/);
  });

  it('accepts a tag from level 4 unless another server holds it', async () => {
    service.sql('INSERT INTO fuel (server_id, user_id, units) VALUES (?, ?, 22)', serverId, owner.id);
    const duplicate = await service.call('PATCH', `/servers/${serverId}`, {
      token: owner.token,
      body: { tag: 'TAKEN' },
    });
    expect(duplicate.statusCode).toBe(409);
    const own = await service.call('PATCH', `/servers/${serverId}`, {
      token: owner.token,
      body: { tag: 'КЛУБ', slug: 'my_club-1', description: 'Про всё' },
    });
    expect(own.json()).toMatchObject({ tag: 'КЛУБ', slug: 'my_club-1', description: 'Про всё' });
  });
});

describe('channels', () => {
  it('deletes a text channel with its messages', async () => {
    const server = await serverWith(service, owner);
    const channel = (
      await service.call('POST', `/servers/${server.id}/channels`, {
        token: owner.token,
        body: { name: 'временный', channel_type: 'text' },
      })
    ).json();
    await service.call('POST', `/channels/${channel.id}/messages`, {
      token: owner.token,
      body: { content: 'пока' },
    });
    expect((await service.call('DELETE', `/channels/${channel.id}`, { token: owner.token })).statusCode).toBe(
      204,
    );
    expect(
      (await service.call('GET', `/channels/${channel.id}/messages`, { token: owner.token })).statusCode,
    ).toBe(404);
  });

  it.each(['welcome', 'rules'] as const)('refuses deleting a %s channel', async (channelType) => {
    const server = await serverWith(service, owner);
    const channel = fixedChannel(service, server.id, channelType, 'особый');
    expect((await service.call('DELETE', `/channels/${channel.id}`, { token: owner.token })).statusCode).toBe(
      400,
    );
  });

  it.each([
    [999, 200],
    [1000, 400],
    [0, 400],
  ])('answers a user limit of %i with %i', async (limit, status) => {
    const server = await serverWith(service, owner);
    const response = await service.call('PATCH', `/channels/${server.generalId}`, {
      token: owner.token,
      body: { user_limit: limit },
    });
    expect(response.statusCode).toBe(status);
  });

  it.each([
    ['rules', 65_536, 200],
    ['rules', 65_537, 400],
    ['text', 1024, 200],
    ['text', 1025, 400],
  ])('answers a %s channel topic of %i characters with %i', async (channelType, length, status) => {
    const server = await serverWith(service, owner);
    const channel =
      channelType === 'rules'
        ? fixedChannel(service, server.id, 'rules', 'тема')
        : (
            await service.call('POST', `/servers/${server.id}/channels`, {
              token: owner.token,
              body: { name: 'тема', channel_type: channelType },
            })
          ).json();
    const response = await service.call('PATCH', `/channels/${channel.id}`, {
      token: owner.token,
      body: { topic: 'п'.repeat(length) },
    });
    expect(response.statusCode).toBe(status);
    if (status === 200) expect(response.json().topic).toHaveLength(length);
  });

  it('updates only the fields sent and refuses a member without MANAGE_CHANNELS', async () => {
    const server = await serverWith(service, owner, [member]);
    const path = `/channels/${server.generalId}`;
    expect((await service.call('PATCH', path, { token: member.token, body: { name: 'x' } })).statusCode).toBe(
      403,
    );
    const updated = await service.call('PATCH', path, {
      token: owner.token,
      body: { topic: 'О главном', slowmode_seconds: 10, user_limit: null },
    });
    expect(updated.json()).toMatchObject({
      name: 'общий',
      topic: 'О главном',
      slowmode_seconds: 10,
      is_nsfw: false,
    });
  });

  it('issues voice and screen room tokens for the user and their screen identity', async () => {
    const server = await serverWith(service, owner, [member]);
    const voice = (
      await service.call('POST', `/servers/${server.id}/channels`, {
        token: owner.token,
        body: { name: 'голос', channel_type: 'voice' },
      })
    ).json();
    const decode = (jwt: string) => JSON.parse(Buffer.from(jwt.split('.')[1]!, 'base64url').toString());
    const voiceToken = (
      await service.call('POST', `/channels/${voice.id}/voice-token`, { token: member.token })
    ).json();
    expect(voiceToken.url).toBe(service.config.liveKit.url);
    expect(decode(voiceToken.token)).toMatchObject({
      sub: member.id,
      video: { room: voice.id, roomJoin: true },
    });
    const screen = (
      await service.call('POST', `/channels/${voice.id}/screen-token`, { token: member.token })
    ).json();
    expect(decode(screen.token).sub).toBe(`${member.id}:screen`);
    expect(screen).toMatchObject({ max_height: 480, max_fps: 30 });
    const textRefused = await service.call('POST', `/channels/${server.generalId}/voice-token`, {
      token: member.token,
    });
    expect(textRefused.statusCode).toBe(400);
  });
});
