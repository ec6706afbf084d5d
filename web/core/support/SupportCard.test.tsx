import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { http, HttpResponse } from 'msw';
import { setupServer } from 'msw/node';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { recordedRoute, type RecordedCall } from '../api/testing/recordedCalls';
import type { SupportThread } from '../api/records';
import { settings } from '../settings';
import { useErrorBanner } from '../notices/errorBanner';
import { useClientStore } from '../store/ClientStore';
import { SupportCard } from './SupportCard';
import { readStoredTicket } from './supportController';
import { emptySupportState, useSupportStore } from './supportStore';

// The first render of a file also loads its modules, which a busy machine stretches past 5 s.
vi.setConfig({ testTimeout: 20_000 });

const API = 'http://service.test/api/v1';
const service = setupServer();
let calls: RecordedCall[] = [];

beforeAll(() => service.listen({ onUnhandledRequest: 'error' }));
afterEach(() => service.resetHandlers());
afterAll(() => service.close());

beforeEach(() => {
  calls = [];
  useSupportStore.setState(emptySupportState);
  useErrorBanner.setState({ text: null });
  useClientStore.setState({
    session: { accessToken: 'access-1', refreshToken: 'refresh-1' },
    user: {
      id: 'u1',
      username: 'Мира',
      discriminator: '0042',
      email: 'mira@example.test',
      bio: null,
      verified: false,
      lumeo: false,
    },
  });
});

const thread = (token: string, bodies: [string, string][]): SupportThread => ({
  ticket: { public_token: token, status: 'open', subject: 'Не приходит письмо' },
  messages: bodies.map(([author_kind, body], index) => ({ id: `m${index}`, author_kind, body })),
});

function on(method: 'get' | 'post', path: string, reply: () => Response) {
  service.use(recordedRoute(calls, method, API, path, reply));
}

const button = (name: string) => screen.getByRole('button', { name }) as HTMLButtonElement;
const type = (label: string, value: string) =>
  fireEvent.change(screen.getByLabelText(label), { target: { value } });

describe('a new ticket', () => {
  it('is enabled only with a subject and a message that are more than spaces', () => {
    render(<SupportCard />);
    type('Тема обращения', '  ');
    type('Опишите проблему', 'текст');
    expect(button('Создать обращение').disabled).toBe(true);
    type('Тема обращения', 'тема');
    expect(button('Создать обращение').disabled).toBe(false);
  });

  it('is sent without the access token, stores the public token and shows the thread', async () => {
    on('post', '/support/tickets', () => HttpResponse.json(thread('pub-1', [['user', 'Помогите']])));
    render(<SupportCard />);
    fireEvent.change(screen.getByLabelText('Категория'), { target: { value: 'billing' } });
    type('Тема обращения', ' Не приходит письмо ');
    type('Опишите проблему', ' Помогите ');
    fireEvent.click(button('Создать обращение'));

    await screen.findByText('Помогите');
    expect(calls).toEqual([
      {
        method: 'POST',
        path: '/support/tickets',
        auth: null,
        body: {
          email: 'mira@example.test',
          name: 'Мира#0042',
          category: 'billing',
          subject: 'Не приходит письмо',
          message: 'Помогите',
        },
      },
    ]);
    expect(settings.supportPublicToken.read()).toBe('pub-1');
    expect(useSupportStore.getState()).toMatchObject({ subject: '', message: '' });
    expect(document.querySelector('.support-author')?.textContent).toBe('Вы');
  });

  it('reports a refusal in the error banner and keeps the form', async () => {
    on('post', '/support/tickets', () =>
      HttpResponse.json({ error: { message: 'Слишком часто' } }, { status: 429 }),
    );
    render(<SupportCard />);
    type('Тема обращения', 'тема');
    type('Опишите проблему', 'текст');
    fireEvent.click(button('Создать обращение'));
    await waitFor(() => expect(useErrorBanner.getState().text).toBe('Слишком часто'));
    expect(settings.supportPublicToken.read()).toBeNull();
    expect(button('Создать обращение').disabled).toBe(false);
  });
});

describe('an existing ticket', () => {
  it('is read at start from the stored token and shown at once', async () => {
    settings.supportPublicToken.write('pub-7');
    on('get', '/support/tickets/pub-7', () =>
      HttpResponse.json(
        thread('pub-7', [
          ['user', 'Вопрос'],
          ['staff', 'Ответ'],
        ]),
      ),
    );
    readStoredTicket();
    render(<SupportCard />);
    await screen.findByText('Ответ');
    const authors = Array.from(document.querySelectorAll('.support-message'), (row) => [
      row.className,
      row.querySelector('.support-author')?.textContent,
    ]);
    expect(authors).toEqual([
      ['support-message', 'Вы'],
      ['support-message is-staff', 'Поддержка'],
    ]);
    expect(calls[0]).toMatchObject({ method: 'GET', auth: null });
  });

  it('takes a reply, replaces the thread with the answer and empties the field', async () => {
    useSupportStore.setState({ thread: thread('pub-2', [['user', 'Вопрос']]) });
    on('post', '/support/tickets/pub-2/messages', () =>
      HttpResponse.json(
        thread('pub-2', [
          ['user', 'Вопрос'],
          ['user', 'Ещё'],
        ]),
      ),
    );
    render(<SupportCard />);
    expect(button('Отправить').disabled).toBe(true);
    type('Ответить в обращение', '  Ещё ');
    fireEvent.click(button('Отправить'));
    await screen.findByText('Ещё');
    expect(calls[0]?.body).toEqual({ message: 'Ещё' });
    expect((screen.getByLabelText('Ответить в обращение') as HTMLTextAreaElement).value).toBe('');
  });

  it.each([
    ['the reply', 'post', '/support/tickets/pub-3/messages', 'Отправить'],
    ['the refresh', 'get', '/support/tickets/pub-3', 'Обновить обращение'],
  ] as const)(
    'reports a failure of %s in the error banner and keeps the thread',
    async (_, method, path, name) => {
      useSupportStore.setState({ thread: thread('pub-3', [['user', 'Вопрос']]), reply: 'ответ' });
      on(method, path, () => HttpResponse.json({ error: { message: 'Обращение закрыто' } }, { status: 409 }));
      render(<SupportCard />);
      fireEvent.click(button(name));
      await waitFor(() => expect(useErrorBanner.getState().text).toBe('Обращение закрыто'));
      expect(screen.getByText('Вопрос')).toBeTruthy();
    },
  );

  it('refreshes nothing when no ticket is known', () => {
    render(<SupportCard />);
    fireEvent.click(button('Обновить обращение'));
    expect(calls).toEqual([]);
  });
});
