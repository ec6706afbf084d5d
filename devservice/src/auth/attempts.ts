import { ApiError } from '../http/errors.js';

interface AttemptWindow {
  count: number;
  endsAt: number;
}

// Keys come from outside (e-mails, addresses), so expired ones are dropped once this many are tracked.
const SWEEP_THRESHOLD = 10_000;

/**
 * Counts failed attempts per key in a window that opens with the first one; once a key reaches the limit
 * it is refused until that window ends, so a password or a six-digit code cannot be guessed at speed.
 */
export class FailureLimiter {
  private readonly windows = new Map<string, AttemptWindow>();

  constructor(
    private readonly maxFailures: number,
    private readonly windowMs: number,
    private readonly now: () => number = Date.now,
  ) {}

  /** Milliseconds until the key may try again; 0 when it may try now. */
  waitMs(key: string): number {
    const window = this.openWindow(key);
    return window !== undefined && window.count >= this.maxFailures ? window.endsAt - this.now() : 0;
  }

  count(key: string): void {
    const window = this.openWindow(key) ?? { count: 0, endsAt: this.now() + this.windowMs };
    window.count += 1;
    this.windows.set(key, window);
    if (this.windows.size > SWEEP_THRESHOLD) this.dropExpired();
  }

  /** Takes back an attempt that turned out not to be a failure. */
  uncount(key: string): void {
    const window = this.openWindow(key);
    if (window !== undefined) window.count = Math.max(0, window.count - 1);
  }

  private openWindow(key: string): AttemptWindow | undefined {
    const window = this.windows.get(key);
    if (window === undefined || window.endsAt > this.now()) return window;
    this.windows.delete(key);
    return undefined;
  }

  private dropExpired(): void {
    const now = this.now();
    for (const [key, window] of this.windows) if (window.endsAt <= now) this.windows.delete(key);
  }
}

/** A key and the limiter that counts its failures. */
export type LimitedKey = readonly [limiter: FailureLimiter, key: string];

/**
 * Refuses with 429 while any key is over its limit, else counts the attempt as failed until
 * `attemptSucceeded`: attempts still being checked count too, so parallel guesses cannot slip past.
 */
export function beginAttempt(keys: readonly LimitedKey[]): void {
  const waitMs = Math.max(0, ...keys.map(([limiter, key]) => limiter.waitMs(key)));
  if (waitMs > 0) {
    const minutes = Math.ceil(waitMs / 60_000);
    throw new ApiError(429, `Слишком много неудачных попыток — попробуйте через ${minutes} мин`);
  }
  for (const [limiter, key] of keys) limiter.count(key);
}

export function attemptSucceeded(keys: readonly LimitedKey[]): void {
  for (const [limiter, key] of keys) limiter.uncount(key);
}
