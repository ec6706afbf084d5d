/**
 * Lets one action per key through in each window. With `keepLast`, an action that comes too soon
 * waits for the window's end, replacing any that was already waiting, so the last state still goes
 * out; without it, the action is dropped (for signals that repeat anyway, like typing).
 */
export class KeyedThrottle {
  // Insertion order is the order of the last runs: refreshed keys move to the back, so the ones
  // whose window is over sit at the front and are swept from there.
  private readonly lastRun = new Map<string, number>();
  private readonly waiting = new Map<string, { action: () => void; timer: NodeJS.Timeout }>();

  constructor(
    private readonly windowMs: number,
    private readonly keepLast: boolean,
  ) {}

  run(key: string, action: () => void): void {
    const queued = this.waiting.get(key);
    if (queued !== undefined) {
      queued.action = action;
      return;
    }
    const now = Date.now();
    this.sweep(now);
    const last = this.lastRun.get(key);
    if (last === undefined || now - last >= this.windowMs) {
      this.ran(key, now);
      action();
      return;
    }
    if (!this.keepLast) return;
    const entry = {
      action,
      timer: setTimeout(
        () => {
          this.waiting.delete(key);
          this.ran(key, Date.now());
          entry.action();
        },
        this.windowMs - (now - last),
      ),
    };
    this.waiting.set(key, entry);
  }

  /** Forgets every waiting action (the service is stopping). */
  clear(): void {
    this.waiting.forEach((entry) => clearTimeout(entry.timer));
    this.waiting.clear();
    this.lastRun.clear();
  }

  private ran(key: string, at: number): void {
    this.lastRun.delete(key);
    this.lastRun.set(key, at);
  }

  private sweep(now: number): void {
    for (const [key, at] of this.lastRun) {
      if (now - at < this.windowMs) return;
      this.lastRun.delete(key);
    }
  }
}
