import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { errorOf, serverWith, type ServerFixture, uploadFile } from './support/fixtures.js';
import { startWithUser, type TestService, type TestUser } from './support/harness.js';

// Attachments are sent over real HTTP, so their addresses carry the listening service's own origin.
let service: TestService;
let owner: TestUser;
let server: ServerFixture;

beforeAll(async () => {
  ({ service, user: owner } = await startWithUser('Owner', {}, { network: true }));
  server = await serverWith(service, owner);
});
afterAll(() => service.close());

const send = (attachment: object) =>
  service.call('POST', `/channels/${server.generalId}/messages`, {
    token: owner.token,
    body: { content: 'вложение', attachments: [{ file_name: 'file.png', ...attachment }] },
  });

describe('attachments', () => {
  it.each([
    ['a picture on another host', 'https://tracker.example/pixel.gif'],
    ['an upload address nothing was stored under', '/uploads/abcdefghijklmnopqrstuvwx'],
    ['a catalogue picture', '/shop/images/avatar-1.svg'],
  ])('refuses %s and stores nothing', async (_case, address) => {
    const refused = await send({ content_type: 'image/gif', size_bytes: 43, storage_url: address });
    expect(refused.statusCode).toBe(400);
    expect(errorOf(refused)).toBe('Вложение должно быть загружено через сервис');
    const listed = await service.call('GET', `/channels/${server.generalId}/messages`, {
      token: owner.token,
    });
    expect(listed.json().map((message: { content: string }) => message.content)).not.toContain('вложение');
  });

  it.each([
    ['its path', (path: string) => path],
    ['its absolute address', (path: string) => `${service.baseUrl}${path}`],
  ])(
    'takes size and type from the stored upload named by %s, not from the sender',
    async (_case, address) => {
      const path = await uploadFile(service, owner, 'application/pdf', 10);
      const sent = await send({ content_type: 'image/png', size_bytes: 999_999, storage_url: address(path) });
      expect(sent.statusCode).toBe(200);
      expect(sent.json().attachments).toEqual([
        expect.objectContaining({
          file_name: 'file.png',
          content_type: 'application/pdf',
          size_bytes: 10,
          kind: 'file',
          storage_url: address(path),
        }),
      ]);
    },
  );
});
