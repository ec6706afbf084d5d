import { HttpResponse } from 'msw';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { fakeService } from './fakeService';
import { setTokenRefresher } from './request';
import { UPLOAD_WITHOUT_URL_MESSAGE, uploadImage } from './upload';

const service = fakeService();

afterEach(() => setTokenRefresher(null));

describe('uploadImage', () => {
  it('posts the raw file with its type and answers the URL made absolute', async () => {
    service.answer(() => HttpResponse.json({ url: '/uploads/abc.png' }));
    const file = new File(['PNG bytes'], 'кот.png', { type: 'image/png' });

    await expect(uploadImage('tk', file, 'сервер 1')).resolves.toBe('http://service.test/uploads/abc.png');

    const [sent] = service.requests;
    expect(sent?.method).toBe('POST');
    expect(`${sent?.url.pathname}${sent?.url.search}`).toBe(
      '/api/v1/uploads?server_id=%D1%81%D0%B5%D1%80%D0%B2%D0%B5%D1%80%201',
    );
    expect(sent?.headers.get('Content-Type')).toBe('image/png');
    expect(sent?.headers.get('Authorization')).toBe('Bearer tk');
    expect(sent?.body).toBe('PNG bytes');
  });

  it('sends a file without a type as octet-stream and without a server id', async () => {
    service.answer(() => HttpResponse.json({ url: '/uploads/raw' }));

    await uploadImage('tk', new Blob(['data']));

    expect(service.requests[0]?.url.search).toBe('');
    expect(service.requests[0]?.headers.get('Content-Type')).toBe('application/octet-stream');
  });

  it('leaves an absolute answer as it is', async () => {
    service.answer(() => HttpResponse.json({ url: 'https://cdn.example.ru/a.png' }));

    await expect(uploadImage('tk', new Blob(['x']))).resolves.toBe('https://cdn.example.ru/a.png');
  });

  it.each([
    {
      status: 413,
      body: JSON.stringify({ error: { message: 'Файл слишком большой' } }),
      message: 'Файл слишком большой',
      how: 'answer',
    },
    // Neither of these is an answer of the service; the upload copes with them all the same.
    { status: 401, body: '', message: 'HTTP 401', how: 'answerOffContract' },
    { status: 200, body: JSON.stringify({}), message: UPLOAD_WITHOUT_URL_MESSAGE, how: 'answerOffContract' },
  ] as const)(
    'fails a $status answer with "$message" and never retries',
    async ({ status, body, message, how }) => {
      const refresher = vi.fn(async () => 'fresh');
      setTokenRefresher(refresher);
      service[how ?? 'answer'](() => new HttpResponse(body, { status }));

      await expect(uploadImage('tk', new Blob(['x']))).rejects.toThrow(message);
      expect(service.requests).toHaveLength(1);
      expect(refresher).not.toHaveBeenCalled();
    },
  );
});
