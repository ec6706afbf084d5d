import { describe, expect, it } from 'vitest';
import { ApiError } from '../src/http/errors.js';
import { attemptSucceeded, beginAttempt, FailureLimiter } from '../src/auth/attempts.js';

const MINUTE = 60_000;

function limiterAt(start: number) {
  const clock = { now: start };
  return { clock, limiter: new FailureLimiter(3, 15 * MINUTE, () => clock.now) };
}

describe('counting failed attempts', () => {
  it.each([
    ['two failures', 2, 0, 0],
    ['three failures', 3, 0, 15 * MINUTE],
    ['three failures, ten minutes later', 3, 10 * MINUTE, 5 * MINUTE],
    ['three failures, once the window has ended', 3, 15 * MINUTE, 0],
  ])('after %s the key waits the rest of its window', (_case, failures, elapsed, wait) => {
    const { clock, limiter } = limiterAt(1_000_000);
    for (let index = 0; index < failures; index += 1) limiter.count('anna@example.test');
    clock.now += elapsed;
    expect(limiter.waitMs('anna@example.test')).toBe(wait);
    expect(limiter.waitMs('other@example.test')).toBe(0);
  });

  it('starts a fresh window after the old one ended', () => {
    const { clock, limiter } = limiterAt(0);
    for (let index = 0; index < 3; index += 1) limiter.count('key');
    clock.now = 15 * MINUTE;
    limiter.count('key');
    limiter.count('key');
    expect(limiter.waitMs('key')).toBe(0);
    limiter.count('key');
    expect(limiter.waitMs('key')).toBe(15 * MINUTE);
  });

  it('refuses with 429 and the minutes left, counting attempts that are still being checked', () => {
    const { clock, limiter } = limiterAt(0);
    const keys = [[limiter, 'key']] as const;
    for (let index = 0; index < 3; index += 1) beginAttempt(keys);
    clock.now = 61_000;
    expect(() => beginAttempt(keys)).toThrow(
      new ApiError(429, 'Слишком много неудачных попыток — попробуйте через 14 мин'),
    );
    attemptSucceeded(keys);
    expect(() => beginAttempt(keys)).not.toThrow();
  });
});
