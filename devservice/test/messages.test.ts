import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { openDatabase } from '../src/db/database.js';
import { SCHEMA_UPGRADES } from '../src/schemaUpgrades.js';
import { Permission } from '../src/servers/permissions.js';
import {
  createRole,
  errorOf,
  giveRole,
  serverWith,
  type ServerFixture,
  uploadFile,
} from './support/fixtures.js';
import { startTestService, type TestService, type TestUser } from './support/harness.js';

let service: TestService;
let owner: TestUser;
let member: TestUser;
let server: ServerFixture;

beforeAll(async () => {
  service = await startTestService();
  owner = await service.signUp('Owner');
  member = await service.signUp('Member');
  server = await serverWith(service, owner, [member]);
});
afterAll(() => service.close());

const send = (user: TestUser, body: object, channelId = server.generalId) =>
  service.call('POST', `/channels/${channelId}/messages`, { token: user.token, body });

async function freshChannel(): Promise<string> {
  const channel = await service.call('POST', `/servers/${server.id}/channels`, {
    token: owner.token,
    body: { name: 'тест', channel_type: 'text' },
  });
  return channel.json().id;
}

const attachment = {
  file_name: 'cat.png',
  content_type: 'image/png',
  size_bytes: 10,
  storage_url: '',
};
beforeAll(async () => {
  attachment.storage_url = await uploadFile(service, member, 'image/png', 10);
});

describe('sending', () => {
  it.each([
    ['4000 UTF-16 units', { content: 'я'.repeat(4000) }, 200],
    ['4001 UTF-16 units', { content: 'я'.repeat(4000) + 'a' }, 400],
    ['2000 emoji (two units each) plus one letter', { content: '😀'.repeat(2000) + 'a' }, 400],
    ['only spaces', { content: '   ' }, 400],
    ['only spaces with an attachment', { content: ' ', attachments: [attachment] }, 200],
    ['an attachment of size 0', { content: 'x', attachments: [{ ...attachment, size_bytes: 0 }] }, 400],
    ['content that is not text', { content: 5 }, 400],
  ])('answers %s with %i', async (_case, body, status) => {
    const response = await send(member, body);
    expect(response.statusCode).toBe(status);
    if (status !== 200) expect(errorOf(response)).toMatch(/[А-Яа-я]/);
  });

  it('answers the message record with the attachment kind taken from the MIME type', async () => {
    const response = await send(member, {
      content: 'смотри',
      attachments: [
        {
          ...attachment,
          content_type: 'video/mp4',
          storage_url: await uploadFile(service, member, 'video/mp4', 10),
        },
      ],
    });
    expect(response.json()).toMatchObject({
      channel_id: server.generalId,
      author_id: member.id,
      content: 'смотри',
      system_kind: null,
      reply_to_message_id: null,
      updated_at: null,
      deleted_at: null,
      attachments: [{ id: expect.any(String), file_name: 'cat.png', kind: 'video', size_bytes: 10 }],
    });
  });

  it('makes a retried send with the same client_nonce answer the first message', async () => {
    const channelId = await freshChannel();
    const first = (await send(member, { content: 'раз', client_nonce: 'nonce-1' }, channelId)).json();
    const again = (await send(member, { content: 'раз', client_nonce: 'nonce-1' }, channelId)).json();
    expect(again.id).toBe(first.id);
    const listed = (
      await service.call('GET', `/channels/${channelId}/messages`, { token: member.token })
    ).json();
    expect(listed).toHaveLength(1);
  });

  it('keeps each of several sends at the same moment to itself: one retry pair, one refusal, one other', async () => {
    const channelId = await freshChannel();
    const otherChannelId = await freshChannel();
    const answers = await Promise.all([
      send(member, { content: 'раз', client_nonce: 'same-moment' }, channelId),
      send(member, { content: 'раз', client_nonce: 'same-moment' }, channelId),
      send(member, { content: 'раз', client_nonce: 'same-moment' }, otherChannelId),
      send(owner, { content: 'два', client_nonce: 'same-moment' }, channelId),
    ]);
    expect(answers.map((answer) => answer.statusCode)).toEqual([200, 200, 409, 200]);
    const [first, retry, , other] = answers.map((answer) => answer.json());
    expect(retry.id).toBe(first.id);
    const listed = (
      await service.call('GET', `/channels/${channelId}/messages`, { token: member.token })
    ).json();
    expect(listed.map((message: { id: string }) => message.id)).toEqual([other.id, first.id]);
  });

  it('accepts a reply in the same channel only', async () => {
    const other = await freshChannel();
    const original = (await send(owner, { content: 'вопрос' })).json();
    expect(
      (await send(member, { content: 'ответ', reply_to_message_id: original.id })).json().reply_to_message_id,
    ).toBe(original.id);
    expect(
      (await send(member, { content: 'ответ', reply_to_message_id: original.id }, other)).statusCode,
    ).toBe(400);
  });

  it('enforces slow mode with a Russian message, except for those who manage messages', async () => {
    const channelId = await freshChannel();
    await service.call('PATCH', `/channels/${channelId}`, {
      token: owner.token,
      body: { slowmode_seconds: 60 },
    });
    expect((await send(member, { content: 'первое' }, channelId)).statusCode).toBe(200);
    const second = await send(member, { content: 'второе' }, channelId);
    expect(second.statusCode).toBe(429);
    expect(errorOf(second)).toMatch(/^Медленный режим: следующее сообщение можно отправить через \d+ с$/);
    expect((await send(owner, { content: 'раз' }, channelId)).statusCode).toBe(200);
    expect((await send(owner, { content: 'два' }, channelId)).statusCode).toBe(200);
  });

  it('refuses a member whose roles lack SEND_MESSAGES', async () => {
    const mute = await serverWith(service, owner, [member]);
    const everyone = (
      await service.call('GET', `/servers/${mute.id}/roles`, { token: owner.token })
    ).json()[0];
    await service.call('PATCH', `/servers/${mute.id}/roles/${everyone.id}`, {
      token: owner.token,
      body: { permissions: everyone.permissions & ~Permission.SEND_MESSAGES },
    });
    expect((await send(member, { content: 'можно?' }, mute.generalId)).statusCode).toBe(403);
  });
});

describe('listing', () => {
  it('answers the latest 100 messages, newest first', async () => {
    const channelId = await freshChannel();
    for (let index = 0; index < 102; index += 1) await send(owner, { content: `№${index}` }, channelId);
    const listed = (
      await service.call('GET', `/channels/${channelId}/messages`, { token: member.token })
    ).json();
    expect(listed).toHaveLength(100);
    expect(listed[0].content).toBe('№101');
    expect(listed[99].content).toBe('№2');
  });
});

describe('editing and deleting', () => {
  it('lets only the author edit', async () => {
    const message = (await send(member, { content: 'было' })).json();
    expect(
      (await service.call('PATCH', `/messages/${message.id}`, { token: owner.token, body: { content: 'x' } }))
        .statusCode,
    ).toBe(403);
    const edited = await service.call('PATCH', `/messages/${message.id}`, {
      token: member.token,
      body: { content: 'стало' },
    });
    expect(edited.json()).toMatchObject({ content: 'стало', updated_at: expect.any(String) });
  });

  it('lets the author or a holder of MANAGE_MESSAGES delete, and drops the message from the list and pins', async () => {
    const channelId = await freshChannel();
    const bystander = await service.signUp('Bystander');
    const { code } = (
      await service.call('POST', `/servers/${server.id}/invites`, { token: owner.token, body: {} })
    ).json();
    await service.call('POST', `/invites/${code}/join`, { token: bystander.token });
    const message = (await send(member, { content: 'удалите меня' }, channelId)).json();
    await service.call('PUT', `/channels/${channelId}/messages/${message.id}/pin`, { token: owner.token });

    expect(
      (await service.call('DELETE', `/messages/${message.id}`, { token: bystander.token })).statusCode,
    ).toBe(403);
    const moderator = await createRole(service, owner, server.id, Permission.MANAGE_MESSAGES, 'мод');
    await giveRole(service, owner, server.id, bystander, moderator);
    expect(
      (await service.call('DELETE', `/messages/${message.id}`, { token: bystander.token })).statusCode,
    ).toBe(204);
    expect(
      (await service.call('GET', `/channels/${channelId}/messages`, { token: owner.token })).json(),
    ).toEqual([]);
    expect((await service.call('GET', `/channels/${channelId}/pins`, { token: owner.token })).json()).toEqual(
      [],
    );
  });
});

describe('pins and reactions', () => {
  it('pins only with MANAGE_MESSAGES and lists pins newest first', async () => {
    const channelId = await freshChannel();
    const first = (await send(member, { content: 'один' }, channelId)).json();
    const second = (await send(member, { content: 'два' }, channelId)).json();
    expect(
      (await service.call('PUT', `/channels/${channelId}/messages/${first.id}/pin`, { token: member.token }))
        .statusCode,
    ).toBe(403);
    const pinned = await service.call('PUT', `/channels/${channelId}/messages/${first.id}/pin`, {
      token: owner.token,
    });
    expect(pinned.json()).toMatchObject({ message_id: first.id, channel_id: channelId, content: 'один' });
    await service.call('PUT', `/channels/${channelId}/messages/${second.id}/pin`, { token: owner.token });
    const pins = (await service.call('GET', `/channels/${channelId}/pins`, { token: member.token })).json();
    expect(pins.map((pin: { message_id: string }) => pin.message_id)).toEqual([second.id, first.id]);
    await service.call('DELETE', `/channels/${channelId}/messages/${second.id}/pin`, { token: owner.token });
    expect(
      (await service.call('GET', `/channels/${channelId}/pins`, { token: member.token })).json(),
    ).toHaveLength(1);
  });

  it("summarises reactions per emoji with the caller's own mark, and lists who reacted", async () => {
    const message = (await send(owner, { content: 'реагируйте' })).json();
    const base = `/channels/${server.generalId}/messages/${message.id}/reactions`;
    const fire = encodeURIComponent('🔥');
    await service.call('PUT', `${base}/${fire}`, { token: owner.token });
    await service.call('PUT', `${base}/${fire}`, { token: member.token });
    const afterParty = (await service.call('PUT', `${base}/party_parrot`, { token: member.token })).json();
    expect(afterParty).toEqual([
      { emoji_name: '🔥', count: 2, reacted_by_me: true },
      { emoji_name: 'party_parrot', count: 1, reacted_by_me: true },
    ]);
    expect((await service.call('GET', `${base}/_`, { token: owner.token })).json()).toEqual([
      { emoji_name: '🔥', count: 2, reacted_by_me: true },
      { emoji_name: 'party_parrot', count: 1, reacted_by_me: false },
    ]);
    expect((await service.call('GET', `${base}/${fire}/users`, { token: owner.token })).json()).toEqual([
      { username: 'Owner', discriminator: owner.discriminator },
      { username: 'Member', discriminator: member.discriminator },
    ]);
    const removed = (await service.call('DELETE', `${base}/${fire}`, { token: owner.token })).json();
    expect(removed[0]).toEqual({ emoji_name: '🔥', count: 1, reacted_by_me: false });
  });
});

describe('mention counts', () => {
  it("counts mentions by others after the user's own last message, per channel", async () => {
    const channelId = await freshChannel();
    const helper = await createRole(service, owner, server.id, 0, 'helper');
    await giveRole(service, owner, server.id, member, helper);
    await send(owner, { content: `привет <@${member.id.toUpperCase()}>` }, channelId);
    await send(member, { content: 'я тут' }, channelId);
    await send(owner, { content: `эй <@${member.id}>` }, channelId);
    await send(owner, { content: `роль <@&${helper}>` }, channelId);
    await send(owner, { content: '@here собрание' }, channelId);
    await send(owner, { content: 'просто текст' }, channelId);
    await send(member, { content: `сам себя <@${member.id}>` }, await freshChannel());
    const counts = (await service.call('GET', '/users/@me/mentions', { token: member.token })).json();
    expect(counts).toContainEqual({ channel_id: channelId, count: 3 });
    expect(counts.every((entry: { count: number }) => entry.count > 0)).toBe(true);
  });

  it('follows edits and deletes of a mention until the user writes in the channel', async () => {
    const channelId = await freshChannel();
    const countNow = async () => {
      const counts = (await service.call('GET', '/users/@me/mentions', { token: member.token })).json();
      return counts.find((entry: { channel_id: string }) => entry.channel_id === channelId)?.count ?? 0;
    };
    const first = (await send(owner, { content: `<@${member.id}> глянь` }, channelId)).json();
    const second = (await send(owner, { content: 'без упоминания' }, channelId)).json();
    const edit = (id: string, content: string) =>
      service.call('PATCH', `/messages/${id}`, { token: owner.token, body: { content } });
    const steps: [string, () => Promise<unknown>, number][] = [
      ['a mention', async () => {}, 1],
      ['an edit that adds one', () => edit(second.id, `и ты <@${member.id}>`), 2],
      ['an edit that drops one', () => edit(first.id, 'глянь'), 1],
      ['a delete', () => service.call('DELETE', `/messages/${second.id}`, { token: owner.token }), 0],
      ['an edit that mentions again', () => edit(first.id, '@everyone глянь'), 1],
      ['the user writing', () => send(member, { content: 'прочитал' }, channelId), 0],
      ['an edit of a message read since', () => edit(first.id, `<@${member.id}> ещё раз`), 0],
    ];
    for (const [step, act, expected] of steps) {
      await act();
      expect({ step, count: await countNow() }).toEqual({ step, count: expected });
    }
  });

  it('counts in a database kept before the counts were stored', async () => {
    const channelId = await freshChannel();
    await send(owner, { content: `<@${member.id}> старое` }, channelId);
    await send(owner, { content: '@here старое' }, channelId);
    service.sql('DELETE FROM unread_mentions');
    service.sql('PRAGMA user_version = 1');
    openDatabase(service.config.dataDir, { upgrades: SCHEMA_UPGRADES }).close();
    const counts = (await service.call('GET', '/users/@me/mentions', { token: member.token })).json();
    expect(counts).toContainEqual({ channel_id: channelId, count: 2 });
  });
});
