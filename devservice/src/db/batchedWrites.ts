import type { Db } from './database.js';

interface Queued {
  work: () => unknown;
  done: (value: unknown) => void;
  fail: (error: unknown) => void;
}

/**
 * Runs writes that arrive together in one transaction: under load a commit costs more than the rows
 * it holds. Each write still runs alone in its own savepoint, in arrival order, and sees the writes
 * before it, so a refused write is rolled back by itself and the checks it makes mean what they
 * would mean one at a time. Answers come after the commit.
 */
export class BatchedWrites {
  private queue: Queued[] = [];
  private holds = 0;

  constructor(private readonly db: Db) {}

  run<T>(work: () => T): Promise<T> {
    return new Promise<T>((done, fail) => {
      if (this.queue.length === 0) this.flushSoon();
      this.queue.push({ work, done: done as (value: unknown) => void, fail });
    });
  }

  /**
   * Keeps new writes waiting, in order, until the returned release is called (once is enough; more
   * calls do nothing). Writes already committed are not affected.
   */
  hold(): () => void {
    this.holds += 1;
    let released = false;
    return () => {
      if (released) return;
      released = true;
      this.holds -= 1;
      if (this.queue.length > 0) this.flushSoon();
    };
  }

  private flushSoon(): void {
    setImmediate(() => this.flush());
  }

  private flush(): void {
    if (this.holds > 0 || this.queue.length === 0) return;
    const batch = this.queue;
    this.queue = [];
    if (batch.length === 1) {
      // Alone, the write's own transaction is all the batch needs: no savepoint inside it.
      this.runAlone(batch[0]!);
      return;
    }
    const outcomes: ({ ok: true; value: unknown } | { ok: false; error: unknown })[] = [];
    try {
      this.db.transaction(() => {
        for (const { work } of batch) {
          try {
            outcomes.push({ ok: true, value: this.db.transaction(work)() });
          } catch (error) {
            outcomes.push({ ok: false, error });
          }
        }
      })();
    } catch (error) {
      batch.forEach((queued) => queued.fail(error));
      return;
    }
    batch.forEach((queued, index) => {
      const outcome = outcomes[index]!;
      if (outcome.ok) queued.done(outcome.value);
      else queued.fail(outcome.error);
    });
  }

  private runAlone({ work, done, fail }: Queued): void {
    let value: unknown;
    try {
      value = this.db.transaction(work)();
    } catch (error) {
      fail(error);
      return;
    }
    done(value);
  }
}
