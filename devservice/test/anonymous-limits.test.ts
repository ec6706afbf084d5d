import { setFlagsFromString } from 'node:v8';
import { runInNewContext } from 'node:vm';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { FailureLimiter } from '../src/auth/attempts.js';
import { defaultLimits } from '../src/config.js';
import { errorOf } from './support/fixtures.js';
import { startTestService, type TestService } from './support/harness.js';

setFlagsFromString('--expose_gc');
const collectGarbage = runInNewContext('gc') as () => void;

const heapUsed = () => {
  collectGarbage();
  return process.memoryUsage().heapUsed;
};

describe('unbounded text from anonymous callers', () => {
  let service: TestService;
  beforeAll(async () => {
    service = await startTestService({}, { network: true });
  });
  afterAll(() => service.close());

  it('keeps memory flat under a stream of 1 MB e-mails to code verification', async () => {
    const filler = 'x'.repeat(1_000_000);
    // Each e-mail differs, as an attacker's would, so each would be a key of its own.
    const verify = (round: number) =>
      service.call('POST', '/auth/email/verify', {
        body: { email: `${round}${filler}@example.test`, code: '000000' },
      });
    await verify(-1);
    const before = heapUsed();
    for (let round = 0; round < 100; round += 1) {
      const response = await verify(round);
      expect(response.statusCode).toBe(400);
    }
    const grown = heapUsed() - before;
    expect(grown).toBeLessThan(40 * 1024 * 1024);
  }, 60_000);

  it.each([
    [
      'register',
      '/auth/register',
      { username: 'Ева', email: `${'e'.repeat(300)}@x.test`, password: 'password1', accepted_terms: true },
      'email',
    ],
    ['login', '/auth/login', { email: 'a@x.test', password: 'p'.repeat(300) }, 'password'],
    [
      'support ticket',
      '/support/tickets',
      { email: 'a@x.test', name: 'n'.repeat(101), category: 'general', subject: 's', message: 'm' },
      'name',
    ],
  ])('refuses a %s body with a field past its bound, naming the field', async (_case, path, body, field) => {
    const response = await service.call('POST', path, { body });
    expect(response.statusCode).toBe(400);
    expect(errorOf(response)).toContain(`«${field}»`);
  });
});

describe('requests per address', () => {
  let service: TestService;
  beforeAll(async () => {
    service = await startTestService(
      { limits: { ...defaultLimits(true), anonymousPerMinute: 3 } },
      { network: true },
    );
  });
  afterAll(() => service.close());

  const email = (index: number) => `limit${index}@example.test`;
  it.each([
    [
      'register',
      '/auth/register',
      (i: number) => ({ username: 'Лимит', email: email(i), password: 'password1', accepted_terms: true }),
    ],
    ['verify', '/auth/email/verify', (i: number) => ({ email: email(i), code: '000000' })],
    ['resend', '/auth/email/resend', (i: number) => ({ email: email(i) })],
    ['forgot', '/auth/password/forgot', (i: number) => ({ email: email(i) })],
    [
      'support',
      '/support/tickets',
      (i: number) => ({
        email: email(i),
        name: 'Имя',
        category: 'general',
        subject: 'Тема',
        message: 'Текст',
      }),
    ],
  ])('lets one address %s three times a minute, then answers 429', async (_case, path, body) => {
    const statuses: number[] = [];
    for (let index = 0; index < 4; index += 1) {
      statuses.push((await service.call('POST', path, { body: body(index) })).statusCode);
    }
    expect(statuses.slice(0, 3).every((status) => status !== 429)).toBe(true);
    expect(statuses[3]).toBe(429);
  });
});

describe('the limiter table', () => {
  it('drops expired windows from the front and, when full, the oldest one', () => {
    const clock = { now: 0 };
    const limiter = new FailureLimiter(1, 1000, () => clock.now, 3);
    for (const key of ['a', 'b', 'c']) limiter.count(key);
    limiter.count('d');
    expect(limiter.size).toBe(3);
    expect(limiter.waitMs('a')).toBe(0);
    expect(limiter.waitMs('d')).toBe(1000);
    clock.now = 1000;
    limiter.count('e');
    expect(limiter.size).toBe(1);
  });
});
