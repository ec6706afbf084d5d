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

  it.each([
    ['a failed status', () => HttpResponse.json({ error: { message: 'нет' } }, { status: 404 })],
    ['a body that is not JSON', () => new HttpResponse('<html>', { status: 200 })],
    ['an answer without a name', () => HttpResponse.json({ cover_url: 'x' })],
    ['a network failure', () => HttpResponse.error()],
  ])('answers no game on %s', async (_case, respond) => {
    service.answer(respond);

    await expect(lookupGame('Игра')).resolves.toBeNull();
  });
});
