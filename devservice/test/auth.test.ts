import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startTestService, type TestService } from './support/harness.js';

let service: TestService;

beforeAll(async () => {
  service = await startTestService();
});
afterAll(() => service.close());

const errorOf = (response: { json(): unknown }) =>
  (response.json() as { error: { message: string } }).error.message;

describe('account cycle', () => {
  it('registers, verifies with the development code, refreshes with rotation and logs out', async () => {
    const email = 'anna@example.test';
    const registered = await service.call('POST', '/auth/register', {
      body: { username: 'Анна', email, password: 'password1', accepted_terms: true },
    });
    expect(registered.statusCode).toBe(200);
    const code = registered.json().dev_verification_code;
    expect(code).toMatch(/^\d{6}$/);

    const early = await service.call('POST', '/auth/login', { body: { email, password: 'password1' } });
    expect(early.statusCode).toBe(403);
    expect(errorOf(early)).toMatch(/Подтвердите e-mail/);

    const wrongCode = await service.call('POST', '/auth/email/verify', { body: { email, code: 'x' } });
    expect(wrongCode.statusCode).toBe(400);
    const verified = await service.call('POST', '/auth/email/verify', { body: { email, code } });
    expect(verified.statusCode).toBe(200);
    const first = verified.json();
    expect(first.access_token).toHaveLength(43);

    const me = await service.call('GET', '/users/@me', { token: first.access_token });
    expect(me.json()).toMatchObject({
      username: 'Анна',
      email,
      verified: false,
      lumeo: false,
      server_count: 0,
    });
    expect(me.json().discriminator).toMatch(/^\d{1,32}$/);

    const rotated = await service.call('POST', '/auth/refresh', {
      body: { refresh_token: first.refresh_token },
    });
    const second = rotated.json();
    expect(second.refresh_token).not.toBe(first.refresh_token);
    expect(
      (await service.call('POST', '/auth/refresh', { body: { refresh_token: first.refresh_token } }))
        .statusCode,
    ).toBe(401);
    // Requests already under way with the previous access token still succeed until it expires.
    expect((await service.call('GET', '/users/@me', { token: first.access_token })).statusCode).toBe(200);

    const sessions = await service.call('GET', '/auth/sessions', { token: second.access_token });
    expect(sessions.json()).toEqual([
      {
        id: expect.any(String),
        created_at: expect.any(String),
        expires_at: expect.any(String),
        rotated_at: expect.any(String),
      },
    ]);

    expect(
      (await service.call('POST', '/auth/logout', { body: { refresh_token: second.refresh_token } }))
        .statusCode,
    ).toBe(204);
    for (const token of [first.access_token, second.access_token]) {
      expect((await service.call('GET', '/users/@me', { token })).statusCode).toBe(401);
    }
    expect(
      (await service.call('POST', '/auth/refresh', { body: { refresh_token: second.refresh_token } }))
        .statusCode,
    ).toBe(401);
  });

  it('resends a fresh verification code that replaces the first', async () => {
    const email = 'resend@example.test';
    const first = (
      await service.call('POST', '/auth/register', {
        body: { username: 'Повтор', email, password: 'password1', accepted_terms: true },
      })
    ).json().dev_verification_code;
    const resent = await service.call('POST', '/auth/email/resend', { body: { email } });
    const second = resent.json().dev_code;
    expect(second).toMatch(/^\d{6}$/);
    if (second !== first) {
      expect(
        (await service.call('POST', '/auth/email/verify', { body: { email, code: first } })).statusCode,
      ).toBe(400);
    }
    expect(
      (await service.call('POST', '/auth/email/verify', { body: { email, code: second } })).statusCode,
    ).toBe(200);
    // Once verified, a resend answers as before but its code opens nothing.
    const late = await service.call('POST', '/auth/email/resend', { body: { email } });
    expect(late.statusCode).toBe(200);
    const lateCode = late.json().dev_code;
    expect(
      (await service.call('POST', '/auth/email/verify', { body: { email, code: lateCode } })).statusCode,
    ).toBe(400);
  });

  it('revokes other sessions but keeps the current one, and revokes a single session by id', async () => {
    const user = await service.signUp('Борис');
    const other = (
      await service.call('POST', '/auth/login', { body: { email: user.email, password: user.password } })
    ).json();
    const third = (
      await service.call('POST', '/auth/login', { body: { email: user.email, password: user.password } })
    ).json();

    const listed = (await service.call('GET', '/auth/sessions', { token: user.token })).json();
    expect(listed).toHaveLength(3);

    await service.call('DELETE', '/auth/sessions', {
      token: user.token,
      body: { refresh_token: user.refreshToken },
    });
    expect((await service.call('GET', '/users/@me', { token: user.token })).statusCode).toBe(200);
    expect((await service.call('GET', '/users/@me', { token: other.access_token })).statusCode).toBe(401);
    expect((await service.call('GET', '/users/@me', { token: third.access_token })).statusCode).toBe(401);

    const [only] = (await service.call('GET', '/auth/sessions', { token: user.token })).json();
    const stranger = await service.signUp('Вера');
    expect(
      (await service.call('DELETE', `/auth/sessions/${only.id}`, { token: stranger.token })).statusCode,
    ).toBe(404);
    expect(
      (await service.call('DELETE', `/auth/sessions/${only.id}`, { token: user.token })).statusCode,
    ).toBe(204);
    expect((await service.call('GET', '/users/@me', { token: user.token })).statusCode).toBe(401);
  });

  it('resets a forgotten password once and ends the old sessions', async () => {
    const user = await service.signUp('Глеб');
    const forgot = await service.call('POST', '/auth/password/forgot', { body: { email: user.email } });
    const token = forgot.json().dev_reset_token;
    const reset = { token, password: 'new password' };
    expect((await service.call('POST', '/auth/password/reset', { body: reset })).statusCode).toBe(204);
    expect((await service.call('POST', '/auth/password/reset', { body: reset })).statusCode).toBe(400);
    expect((await service.call('GET', '/users/@me', { token: user.token })).statusCode).toBe(401);
    const login = await service.call('POST', '/auth/login', {
      body: { email: user.email, password: 'new password' },
    });
    expect(login.statusCode).toBe(200);
  });

  it('changes the password only with the right current one', async () => {
    const user = await service.signUp('Дина');
    const wrong = await service.call('PATCH', '/auth/password', {
      token: user.token,
      body: { current_password: 'nope', new_password: 'another one' },
    });
    expect(wrong.statusCode).toBe(400);
    const right = await service.call('PATCH', '/auth/password', {
      token: user.token,
      body: { current_password: user.password, new_password: 'another one' },
    });
    expect(right.statusCode).toBe(204);
    expect((await service.call('GET', '/users/@me', { token: user.token })).statusCode).toBe(200);
  });
});

describe('registration refusals', () => {
  const valid = { username: 'Ева', email: 'eva@example.test', password: 'password1', accepted_terms: true };

  beforeAll(async () => {
    await service.call('POST', '/auth/register', { body: { ...valid, email: 'taken@example.test' } });
  });

  it.each([
    ['terms not accepted', { accepted_terms: false }, 'условия'],
    ['short password', { password: 'short' }, 'не короче 8'],
    ['one-letter username', { username: 'Е' }, 'от 2 до 32'],
    ['33-letter username', { username: 'е'.repeat(33) }, 'от 2 до 32'],
    ['bad e-mail', { email: 'no-at-sign' }, 'e-mail'],
  ])('refuses %s', async (_case, change, message) => {
    const response = await service.call('POST', '/auth/register', { body: { ...valid, ...change } });
    expect(response.statusCode).toBeGreaterThanOrEqual(400);
    expect(errorOf(response)).toContain(message);
  });

  it('answers a taken e-mail as a new one and leaves its account as it was', async () => {
    const taken = await service.call('POST', '/auth/register', {
      body: { ...valid, email: 'TAKEN@example.test', username: 'Захватчик', password: 'other password' },
    });
    const fresh = await service.call('POST', '/auth/register', {
      body: { ...valid, email: 'fresh@example.test' },
    });
    expect([taken.statusCode, Object.keys(taken.json())]).toEqual([
      fresh.statusCode,
      Object.keys(fresh.json()),
    ]);
    const code = taken.json().dev_verification_code;
    const verify = await service.call('POST', '/auth/email/verify', {
      body: { email: 'taken@example.test', code },
    });
    expect(verify.statusCode).toBe(400);
    expect(service.row("SELECT username FROM users WHERE email = 'taken@example.test'")).toEqual({
      username: 'Ева',
    });
  });

  it('refuses a wrong password and an unknown e-mail with the same message', async () => {
    const user = await service.signUp('Жора');
    const wrong = await service.call('POST', '/auth/login', {
      body: { email: user.email, password: 'bad password' },
    });
    const unknown = await service.call('POST', '/auth/login', {
      body: { email: 'x@example.test', password: 'whatever1' },
    });
    expect([wrong.statusCode, unknown.statusCode]).toEqual([400, 400]);
    expect(errorOf(wrong)).toBe('Неверный e-mail или пароль');
    expect(errorOf(unknown)).toBe(errorOf(wrong));
  });

  it('answers no development codes outside development mode', async () => {
    const production = await startTestService({ devMode: false });
    try {
      const registered = await production.call('POST', '/auth/register', { body: valid });
      expect(registered.json()).toEqual({});
      const forgot = await production.call('POST', '/auth/password/forgot', { body: { email: valid.email } });
      expect(forgot.json()).toEqual({});
    } finally {
      await production.close();
    }
  });
});

describe('requests the service cannot read', () => {
  it.each([
    ['malformed JSON', '{"email": ', 'application/json', 400],
    [
      'a body over the limit',
      JSON.stringify({ email: 'x'.repeat(2 * 1024 * 1024) }),
      'application/json',
      413,
    ],
  ])('answers %s with its status and a Russian message', async (_case, rawBody, contentType, status) => {
    const response = await service.call('POST', '/auth/login', { rawBody, contentType });
    expect(response.statusCode).toBe(status);
    expect(errorOf(response)).toMatch(/[а-я]/);
    expect(response.body).not.toContain('    at ');
  });

  it('treats an empty JSON body on DELETE as no body', async () => {
    const user = await service.signUp('Зоя');
    const response = await service.call('DELETE', '/auth/sessions', { token: user.token, rawBody: '' });
    expect(response.statusCode).toBe(204);
  });

  it.each([
    ['no header', undefined],
    ['unknown token', 'not-a-token'],
  ])('answers 401 with %s', async (_case, token) => {
    expect((await service.call('GET', '/users/@me', { token })).statusCode).toBe(401);
  });

  it('answers 401 once an access token has expired', async () => {
    const user = await service.signUp('Ира');
    service.sql(
      `UPDATE access_tokens SET expires_at = '2000-01-01T00:00:00.000Z'
       WHERE session_id IN (SELECT id FROM auth_sessions WHERE user_id = ?)`,
      user.id,
    );
    const response = await service.call('GET', '/users/@me', { token: user.token });
    expect(response.statusCode).toBe(401);
    expect(errorOf(response)).toMatch(/[а-я]/);
  });
});

describe('guessing', () => {
  const loginFrom = (remoteAddress: string, email: string, password: string) =>
    service.app.inject({
      method: 'POST',
      url: '/api/v1/auth/login',
      remoteAddress,
      payload: { email, password },
    });
  const tooMany = /^Слишком много неудачных попыток — попробуйте через \d+ мин$/;

  it('refuses even the right verification code after five wrong ones', async () => {
    const register = async (email: string) =>
      (
        await service.call('POST', '/auth/register', {
          body: { username: 'Угадай', email, password: 'password1', accepted_terms: true },
        })
      ).json().dev_verification_code as string;
    const code = await register('guess@example.test');
    const otherCode = await register('calm@example.test');
    const verify = (email: string, attempt: string) =>
      service.call('POST', '/auth/email/verify', { body: { email, code: attempt } });
    const wrong = code === '000000' ? '000001' : '000000';
    for (let attempt = 0; attempt < 5; attempt += 1) {
      expect((await verify('guess@example.test', wrong)).statusCode).toBe(400);
    }
    const locked = await verify('GUESS@example.test', code);
    expect(locked.statusCode).toBe(429);
    expect(errorOf(locked)).toMatch(tooMany);
    expect((await verify('calm@example.test', otherCode)).statusCode).toBe(200);
  });

  it('locks an account for every address after ten wrong passwords', async () => {
    const user = await service.signUp('Замок');
    const bystander = await service.signUp('Сосед');
    for (let attempt = 0; attempt < 10; attempt += 1) {
      const response = await loginFrom(`10.0.0.${attempt}`, user.email, 'wrong password');
      expect(response.statusCode).toBe(400);
    }
    const locked = await loginFrom('10.0.1.1', user.email, user.password);
    expect(locked.statusCode).toBe(429);
    expect(errorOf(locked)).toMatch(tooMany);
    expect((await loginFrom('10.0.0.1', bystander.email, bystander.password)).statusCode).toBe(200);
  });

  it('lets no more than ten of many parallel guesses reach the password check', async () => {
    const user = await service.signUp('Залп');
    const answers = await Promise.all(
      Array.from({ length: 20 }, (_unused, index) =>
        loginFrom(`10.4.0.${index}`, user.email, `wrong password ${index}`),
      ),
    );
    const statuses = answers.map((answer) => answer.statusCode).sort();
    expect(statuses).toEqual([...Array(10).fill(400), ...Array(10).fill(429)]);
  });

  it('locks an address after fifty wrong passwords, whatever the accounts', async () => {
    const user = await service.signUp('Адрес');
    for (let attempt = 0; attempt < 50; attempt += 1) {
      const response = await loginFrom('10.2.0.1', `nobody${attempt}@example.test`, 'whatever1');
      expect(response.statusCode).toBe(400);
    }
    expect((await loginFrom('10.2.0.1', user.email, user.password)).statusCode).toBe(429);
    expect((await loginFrom('10.2.0.2', user.email, user.password)).statusCode).toBe(200);
    // Every unknown e-mail costs a full password check, so this runs longer than most.
  }, 30_000);

  it('counts no failure for a successful sign-in', async () => {
    const user = await service.signUp('Успех');
    for (let attempt = 0; attempt < 12; attempt += 1) {
      expect((await loginFrom('10.3.0.1', user.email, user.password)).statusCode).toBe(200);
    }
  });
});
