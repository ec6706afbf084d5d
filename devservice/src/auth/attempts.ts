import { ApiError } from '../http/errors.js';

interface AttemptWindow {
  count: number;
  endsAt: number;
}

// Keys come from outside (addresses, hashed e-mails), so the table is capped: past this many the
// oldest window is dropped, which can only let its key try again early.
const DEFAULT_MAX_KEYS = 100_000;

/**
 * Counts attempts per key in a window that opens with the first one; once a key reaches the limit it is
 * refused until that window ends. Every window lasts as long, so insertion order is expiry order and
 * expired windows leave from the front in constant time per attempt.
 */
export class FailureLimiter {
  private readonly windows = new Map<string, AttemptWindow>();

  constructor(
    private readonly maxFailures: number,
    private readonly windowMs: number,
    private readonly now: () => number = Date.now,
    private readonly maxKeys = DEFAULT_MAX_KEYS,
  ) {}

  get size(): number {
    return this.windows.size;
  }

  /** Milliseconds until the key may try again; 0 when it may try now. */
  waitMs(key: string): number {
    const window = this.openWindow(key);
    return window !== undefined && window.count >= this.maxFailures ? window.endsAt - this.now() : 0;
  }

  count(key: string): void {
    this.dropExpired();
    let window = this.openWindow(key);
    if (window === undefined) {
      if (this.windows.size >= this.maxKeys) this.dropOldest();
      window = { count: 0, endsAt: this.now() + this.windowMs };
      this.windows.set(key, window);
    }
    window.count += 1;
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
    for (const [key, window] of this.windows) {
      if (window.endsAt > now) return;
      this.windows.delete(key);
    }
  }

  private dropOldest(): void {
    const oldest = this.windows.keys().next();
    if (oldest.done !== true) this.windows.delete(oldest.value);
  }
}

/** A key and the limiter that counts its failures. */
export type LimitedKey = readonly [limiter: FailureLimiter, key: string];

const minutesOf = (waitMs: number): number => Math.ceil(waitMs / 60_000);

/**
 * Refuses with 429 while any key is over its limit, else counts the attempt as failed until
 * `attemptSucceeded`: attempts still being checked count too, so parallel guesses cannot slip past.
 */
export function beginAttempt(keys: readonly LimitedKey[]): void {
  const waitMs = Math.max(0, ...keys.map(([limiter, key]) => limiter.waitMs(key)));
  if (waitMs > 0) {
    throw new ApiError(429, `Слишком много неудачных попыток — попробуйте через ${minutesOf(waitMs)} мин`);
  }
  for (const [limiter, key] of keys) limiter.count(key);
}

export function attemptSucceeded(keys: readonly LimitedKey[]): void {
  for (const [limiter, key] of keys) limiter.uncount(key);
}

/** Counts one request of an address; refuses with 429 once the address used up its window. */
export function limitRequests(limiter: FailureLimiter, address: string): void {
  const waitMs = limiter.waitMs(address);
  if (waitMs > 0) {
    throw new ApiError(429, `Слишком много запросов — попробуйте через ${minutesOf(waitMs)} мин`);
  }
  limiter.count(address);
}
