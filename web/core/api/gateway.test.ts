import { HttpResponse } from 'msw';
import { describe, expect, it } from 'vitest';
import { fakeService } from './fakeService';
import { lookupGame } from './games';
import { websocketUrl } from './gateway';

const service = fakeService();

describe('websocketUrl', () => {
  it('appends the percent-encoded token to the gateway URL', () => {
    expect(websocketUrl('a+b/c=d&e')).toBe('ws://service.test/ws?token=a%2Bb%2Fc%3Dd%26e');
  });
});

describe('lookupGame', () => {
  it('asks for the game by its encoded name without a token', async () => {
    service.answer(() => HttpResponse.json({ name: 'Танки', cover_url: 'https://cdn.example.ru/t.jpg' }));

    await expect(lookupGame('Танки & Co')).resolves.toEqual({
      name: 'Танки',
      cover_url: 'https://cdn.example.ru/t.jpg',
    });

    const [sent] = service.requests;
    expect(sent?.url.pathname).toBe('/api/v1/games/lookup');
    expect(sent?.url.searchParams.get('name')).toBe('Танки & Co');
    expect(sent?.headers.has('Authorization')).toBe(false);
  });

  // The last two are answers the service does not give: the lookup copes with them all the same.
  it.each([
    ['a failed status', 'answer', () => HttpResponse.json({ error: { message: 'нет' } }, { status: 404 })],
    ['a network failure', 'answer', () => HttpResponse.error()],
    ['a body that is not JSON', 'answerOffContract', () => new HttpResponse('<html>', { status: 200 })],
    ['an answer without a name', 'answerOffContract', () => HttpResponse.json({ cover_url: 'x' })],
  ] as const)('answers no game on %s', async (_case, how, respond) => {
    service[how](respond);

    await expect(lookupGame('Игра')).resolves.toBeNull();
  });
});
