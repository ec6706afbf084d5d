import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startTestService, type TestService } from './support/harness.js';

let service: TestService;

beforeAll(async () => {
  service = await startTestService();
});
afterAll(() => service.close());

describe('games lookup', () => {
  it.each([
    ['Dota 2', 'Dota 2'],
    ['counter-strike 2', 'Counter-Strike 2'],
    ["Baldur's Gate 3", "Baldur's Gate 3"],
  ])('answers a cover for %s', async (query, name) => {
    const response = await service.call('GET', `/games/lookup?name=${encodeURIComponent(query)}`);
    expect(response.json()).toEqual({
      name,
      cover_url: expect.stringMatching(/^http:\/\/.+\/games\/covers\/.+\.svg$/),
    });
    const cover = await service.app.inject({
      method: 'GET',
      url: new URL(response.json().cover_url).pathname,
    });
    expect(cover.headers['content-type']).toBe('image/svg+xml');
  });

  it.each(['Неизвестная игра', ''])('answers 404 for %j', async (query) => {
    expect((await service.call('GET', `/games/lookup?name=${encodeURIComponent(query)}`)).statusCode).toBe(
      404,
    );
  });
});
