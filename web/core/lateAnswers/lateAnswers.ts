// An answer that arrives after the user has moved on must change nothing. Every request takes a
// guard when it starts and applies its answer only while that guard still holds.

/** True while the answer of the request that took it may still be applied. */
export type AnswerGuard = () => boolean;

/**
 * A line of requests of which only the newest counts, such as the loads of one list or the
 * openings of one dialog.
 */
export interface RequestLine {
  /** Starts a request: every guard taken before fails from now on; answers the new one's guard. */
  next(): AnswerGuard;
  /** A guard for the line as it stands, for work that only a `retire` (not a newer request) ends. */
  current(): AnswerGuard;
  /** Ends the line's work without a new request: the view closed, the account signed out. */
  retire(): void;
}

export function createRequestLine(): RequestLine {
  let generation = 0;
  const current = (): AnswerGuard => {
    const taken = generation;
    return () => taken === generation;
  };
  const retire = () => {
    generation += 1;
  };
  return {
    next: () => {
      retire();
      return current();
    },
    current,
    retire,
  };
}

/**
 * Holds while `read` answers `value` (compared with ===): by default what it answered when the guard
 * was taken, such as the access token a call was made with.
 */
export function unchanged<T>(read: () => T, value: T = read()): AnswerGuard {
  return () => read() === value;
}

/** Holds while every one of the guards holds. */
export function allHold(...guards: AnswerGuard[]): AnswerGuard {
  return () => guards.every((guard) => guard());
}
