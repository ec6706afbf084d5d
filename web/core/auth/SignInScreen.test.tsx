import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { http, HttpResponse, type JsonBodyType } from 'msw';
import { setupServer } from 'msw/node';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { useErrorBanner } from '../notices/errorBanner';
import { useClientStore } from '../store/ClientStore';
import { SignInScreen } from './SignInScreen';

const API = 'http://service.test/api/v1';
const service = setupServer();
/** Every request the screen sent, as path and JSON body. */
let sent: { path: string; body: unknown }[] = [];

beforeAll(() => service.listen({ onUnhandledRequest: 'error' }));
beforeEach(() => {
  sent = [];
  useErrorBanner.setState({ text: null });
  useClientStore.setState({ session: null });
});
afterEach(() => service.resetHandlers());
afterAll(() => service.close());

function answer(path: string, reply: () => Response | JsonBodyType) {
  service.use(
    http.post(`${API}${path}`, async ({ request }) => {
      sent.push({ path, body: await request.json() });
      const value = reply();
      return value instanceof Response ? value : HttpResponse.json(value);
    }),
  );
}

const type = (placeholder: string, value: string) =>
  fireEvent.change(screen.getByPlaceholderText(placeholder), { target: { value } });
// Text queries rather than role queries: the role walk is slow enough in jsdom to time out on a busy machine.
const click = (name: string) =>
  fireEvent.click(screen.getByText(name, { selector: '.segmented button, .ghost-button' }));
/** The submit button; "Вход" also names the switch button. */
const submit = () => fireEvent.click(document.querySelector('.primary-button') as Element);
const tick = (label: RegExp) => fireEvent.click(screen.getByLabelText(label));
const submitLabel = () => document.querySelector('.primary-button')?.textContent;
const placeholders = () =>
  Array.from(document.querySelectorAll('input:not([type=checkbox])'), (input) =>
    input.getAttribute('placeholder'),
  );
const bannerText = () => document.querySelector('.notice.is-error')?.textContent ?? null;

describe('modes', () => {
  it.each([
    {
      mode: 'login',
      reach: () => undefined,
      fields: ['email', 'пароль', '2FA или recovery code'],
      submit: 'Вход',
      secondary: 'Восстановить пароль',
      active: 'Вход',
    },
    {
      mode: 'register',
      reach: () => click('Регистрация'),
      fields: ['username', 'email', 'пароль'],
      submit: 'Создать аккаунт',
      secondary: null,
      active: 'Регистрация',
    },
    {
      mode: 'forgot',
      reach: () => click('Восстановить пароль'),
      fields: ['email'],
      submit: 'Получить token',
      secondary: 'Вернуться ко входу',
      active: null,
    },
  ])('shows the fields and buttons of $mode', ({ reach, fields, submit, secondary, active }) => {
    render(<SignInScreen />);
    reach();
    expect(placeholders()).toEqual(fields);
    expect(submitLabel()).toBe(submit);
    expect(Array.from(document.querySelectorAll('.ghost-button'), (button) => button.textContent)).toEqual(
      secondary ? [secondary] : [],
    );
    expect(document.querySelector('.segmented .is-active')?.textContent ?? null).toBe(active);
  });

  it('keeps the e-mail across modes and hides the backdrop from assistive technology', () => {
    render(<SignInScreen />);
    type('email', 'anna@example.ru');
    click('Регистрация');
    click('Вход');
    click('Восстановить пароль');
    expect(screen.getByPlaceholderText('email')).toHaveProperty('value', 'anna@example.ru');
    expect(document.querySelector('.auth-backdrop')?.getAttribute('aria-hidden')).toBe('true');
    expect(document.querySelectorAll('.auth-backdrop .auth-star')).toHaveLength(6);
  });

  it('links the terms, privacy policy and rules of the site in a new window without a referrer', () => {
    render(<SignInScreen />);
    click('Регистрация');
    const links = Array.from(document.querySelectorAll('.auth-terms-check a'));
    expect(links.map((link) => [link.textContent, link.getAttribute('href')])).toEqual([
      ['соглашение', 'http://service.test/terms.html'],
      ['политику приватности', 'http://service.test/privacy.html'],
      ['правила', 'http://service.test/rules.html'],
    ]);
    for (const link of links) {
      expect(link.getAttribute('target')).toBe('_blank');
      expect(link.getAttribute('rel')).toContain('noreferrer');
    }
  });
});

describe('layout', () => {
  it('stacks the panel from the theme switcher down to the secondary button', async () => {
    answer('/auth/register', () => ({ dev_verification_code: '777' }));
    answer('/auth/email/resend', () => new HttpResponse('down', { status: 503 }));
    render(<SignInScreen />);
    click('Регистрация');
    type('email', 'anna@example.ru');
    tick(/Принимаю/);
    tick(/16 лет/);
    submit();
    await screen.findByText('Dev-код: 777');
    click('Отправить код ещё раз');
    await waitFor(() => expect(bannerText()).toBe('HTTP 503'));

    const panel = document.querySelector('main.auth-screen > form.auth-panel') as Element;
    expect(Array.from(panel.children, (child) => child.className)).toEqual([
      'theme-switcher',
      'auth-brand',
      'auth-greeting',
      'segmented',
      'auth-fields',
      'notice',
      'notice is-error',
      'primary-button',
      'ghost-button',
    ]);
    expect(panel.querySelector('.auth-brand .brand-lockup .brand-name')?.textContent).toBe('Velmora');
    expect(panel.querySelector('.auth-greeting')?.textContent).toBe(
      'Добро пожаловать в VelmoraОбщайтесь с друзьями и командой на своей Lumeo',
    );
    expect(panel.querySelector('.auth-terms-check')).toBeNull();
  });

  it('reads the terms box as one sentence with its three links', () => {
    render(<SignInScreen />);
    click('Регистрация');
    const boxes = Array.from(document.querySelectorAll('.auth-terms-check'), (box) => box.textContent);
    expect(boxes).toEqual(['Принимаю соглашение, политику приватности и правила', 'Мне исполнилось 16 лет']);
  });

  it('submits with Enter from a field', async () => {
    answer('/auth/password/forgot', () => ({ dev_reset_token: 't-1' }));
    render(<SignInScreen />);
    click('Восстановить пароль');
    type('email', 'anna@example.ru');
    fireEvent.submit(screen.getByPlaceholderText('email'));
    await screen.findByText('Dev-token: t-1');
    expect(sent).toEqual([{ path: '/auth/password/forgot', body: { email: 'anna@example.ru' } }]);
  });

  it('goes back to signing in from the reset mode', async () => {
    answer('/auth/password/forgot', () => ({}));
    render(<SignInScreen />);
    click('Восстановить пароль');
    submit();
    await screen.findByPlaceholderText('token восстановления');
    click('Вернуться ко входу');
    expect(submitLabel()).toBe('Вход');
    expect(placeholders()).toEqual(['email', 'пароль', '2FA или recovery code']);
  });

  it('clears a refusal when the user moves to another form', async () => {
    answer('/auth/login', () =>
      HttpResponse.json({ error: { message: 'Неверный пароль' } }, { status: 400 }),
    );
    render(<SignInScreen />);
    type('email', 'anna@example.ru');
    type('пароль', 'wrong-password');
    submit();
    await waitFor(() => expect(bannerText()).toBe('Неверный пароль'));
    click('Восстановить пароль');
    expect(bannerText()).toBeNull();
  });
});

describe('signing in', () => {
  it.each([
    { typed: '   ', body: { email: 'anna@example.ru', password: ' secret ' } },
    { typed: ' 123456 ', body: { email: 'anna@example.ru', password: ' secret ', totp_code: '123456' } },
  ])('sends the second-factor code "$typed" trimmed, or not at all', async ({ typed, body }) => {
    answer('/auth/login', () => ({ access_token: 'a1', refresh_token: 'r1' }));
    render(<SignInScreen />);
    type('email', 'anna@example.ru');
    type('пароль', ' secret ');
    type('2FA или recovery code', typed);
    submit();
    await waitFor(() =>
      expect(useClientStore.getState().session).toEqual({ accessToken: 'a1', refreshToken: 'r1' }),
    );
    expect(sent).toEqual([{ path: '/auth/login', body }]);
  });

  it.each([
    {
      reply: () => HttpResponse.json({ error: { message: 'Неверный пароль' } }, { status: 400 }),
      shown: 'Неверный пароль',
    },
    { reply: () => new HttpResponse('oops', { status: 502 }), shown: 'HTTP 502' },
    { reply: () => HttpResponse.json({ access_token: 'only-one' }), shown: 'Ошибка запроса' },
  ])('shows the failure "$shown" and keeps the fields', async ({ reply, shown }) => {
    answer('/auth/login', reply);
    render(<SignInScreen />);
    type('email', 'anna@example.ru');
    type('пароль', 'wrong');
    submit();
    await waitFor(() => expect(bannerText()).toBe(shown));
    expect(screen.getByPlaceholderText('пароль')).toHaveProperty('value', 'wrong');
    expect(useClientStore.getState().session).toBeNull();
  });
});

describe('registering', () => {
  it.each([
    {
      boxes: [],
      shown: 'Нужно принять пользовательское соглашение, политику приватности и правила сервиса.',
    },
    {
      boxes: [/16 лет/],
      shown: 'Нужно принять пользовательское соглашение, политику приватности и правила сервиса.',
    },
    { boxes: [/Принимаю/], shown: 'Сервис доступен с 16 лет — подтвердите возраст.' },
  ])('sends nothing while a box is empty ($shown)', ({ boxes, shown }) => {
    render(<SignInScreen />);
    click('Регистрация');
    for (const box of boxes) tick(box);
    submit();
    expect(bannerText()).toBe(shown);
    expect(sent).toEqual([]);
  });

  it('moves to verifying with the e-mail kept and the development code shown, then signs in', async () => {
    answer('/auth/register', () => ({ dev_verification_code: '482913' }));
    answer('/auth/email/verify', () => ({ access_token: 'a2', refresh_token: 'r2' }));
    render(<SignInScreen />);
    click('Регистрация');
    type('username', 'anna');
    type('email', 'anna@example.ru');
    type('пароль', 'long-password');
    tick(/Принимаю/);
    tick(/16 лет/);
    submit();

    await screen.findByText('Dev-код: 482913');
    expect(placeholders()).toEqual(['email', 'код подтверждения']);
    expect(screen.getByPlaceholderText('email')).toHaveProperty('value', 'anna@example.ru');
    expect(document.querySelector('.segmented .is-active')?.textContent).toBe('Регистрация');
    expect(submitLabel()).toBe('Подтвердить');

    type('код подтверждения', '482913');
    submit();
    await waitFor(() => expect(useClientStore.getState().session?.accessToken).toBe('a2'));
    expect(sent.map(({ body }) => body)).toEqual([
      { username: 'anna', email: 'anna@example.ru', password: 'long-password', accepted_terms: true },
      { email: 'anna@example.ru', code: '482913' },
    ]);
  });

  it('sends one registration when the form is submitted again while the first is on its way', async () => {
    answer('/auth/register', () => ({ dev_verification_code: '1' }));
    render(<SignInScreen />);
    click('Регистрация');
    tick(/Принимаю/);
    tick(/16 лет/);
    submit();
    submit();
    await screen.findByText('Dev-код: 1');
    expect(sent).toHaveLength(1);
  });

  it('resends the code to the trimmed e-mail, and not at all without one', async () => {
    answer('/auth/register', () => ({}));
    answer('/auth/email/resend', () => ({ dev_code: '111222' }));
    render(<SignInScreen />);
    click('Регистрация');
    tick(/Принимаю/);
    tick(/16 лет/);
    submit();
    await screen.findByText('Отправить код ещё раз');
    expect(screen.queryByText(/Dev-код/)).toBeNull();

    await act(async () => click('Отправить код ещё раз'));
    expect(sent).toHaveLength(1);

    type('email', '  anna@example.ru ');
    click('Отправить код ещё раз');
    await screen.findByText('Dev-код: 111222');
    expect(bannerText()).toBe('Код подтверждения отправлен повторно.');
    expect(sent.at(-1)).toEqual({ path: '/auth/email/resend', body: { email: 'anna@example.ru' } });
  });
});

describe('resetting the password', () => {
  it('asks for a token, sets the new password and returns to signing in with an empty password', async () => {
    answer('/auth/password/forgot', () => ({ dev_reset_token: 'tok-9' }));
    answer('/auth/password/reset', () => new HttpResponse(null, { status: 204 }));
    render(<SignInScreen />);
    click('Восстановить пароль');
    type('email', 'anna@example.ru');
    submit();

    await screen.findByText('Dev-token: tok-9');
    expect(placeholders()).toEqual(['новый пароль', 'token восстановления']);
    type('token восстановления', 'tok-9');
    type('новый пароль', 'brand-new-pass');
    submit();

    await waitFor(() => expect(submitLabel()).toBe('Вход'));
    expect(bannerText()).toBe('Пароль обновлен. Войдите с новым паролем.');
    expect(screen.getByPlaceholderText('пароль')).toHaveProperty('value', '');
    expect(screen.queryByText(/Dev-token/)).toBeNull();
    expect(sent.at(-1)).toEqual({
      path: '/auth/password/reset',
      body: { token: 'tok-9', password: 'brand-new-pass' },
    });
  });

  it('keeps the reset mode and its fields when the token is refused', async () => {
    answer('/auth/password/forgot', () => ({}));
    answer('/auth/password/reset', () =>
      HttpResponse.json({ error: { message: 'Токен недействителен' } }, { status: 400 }),
    );
    render(<SignInScreen />);
    click('Восстановить пароль');
    submit();
    await screen.findByPlaceholderText('token восстановления');
    type('token восстановления', 'old');
    submit();
    await waitFor(() => expect(bannerText()).toBe('Токен недействителен'));
    expect(screen.getByPlaceholderText('token восстановления')).toHaveProperty('value', 'old');
  });
});
