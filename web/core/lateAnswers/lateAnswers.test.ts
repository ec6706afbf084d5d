import { describe, expect, it } from 'vitest';
import { allHold, createRequestLine, unchanged } from './lateAnswers';

describe('a request line', () => {
  it('lets only the newest request apply its answer', () => {
    const line = createRequestLine();
    const first = line.next();
    const second = line.next();
    expect([first(), second()]).toEqual([false, true]);
  });

  it('fails every guard once retired, until a new request starts', () => {
    const line = createRequestLine();
    const started = line.next();
    const standing = line.current();
    line.retire();
    expect([started(), standing()]).toEqual([false, false]);
    expect(line.next()()).toBe(true);
  });

  it('keeps guards taken on the line as it stands apart from each other', () => {
    const line = createRequestLine();
    const a = line.current();
    const b = line.current();
    expect([a(), b()]).toEqual([true, true]);
    line.next();
    expect([a(), b()]).toEqual([false, false]);
  });

  it('keeps separate lines apart', () => {
    const dialog = createRequestLine();
    const list = createRequestLine();
    const opening = dialog.next();
    list.next();
    list.retire();
    expect(opening()).toBe(true);
  });
});

describe('unchanged', () => {
  it('holds until the value read changes', () => {
    let token: string | null = 'a';
    const guard = unchanged(() => token);
    expect(guard()).toBe(true);
    token = 'b';
    expect(guard()).toBe(false);
    token = null;
    expect(guard()).toBe(false);
  });

  it('compares with the value given instead of the one read now', () => {
    const token = 'now';
    expect(unchanged(() => token, 'connection')()).toBe(false);
    expect(unchanged(() => token, 'now')()).toBe(true);
  });
});

describe('allHold', () => {
  it.each([
    [[true, true], true],
    [[true, false], false],
    [[false, true], false],
    [[], true],
  ])('of %j holds: %s', (values, expected) => {
    expect(allHold(...values.map((value) => () => value))()).toBe(expected);
  });

  it('reads its guards at the moment it is asked, not when it was made', () => {
    const line = createRequestLine();
    const guard = allHold(line.next(), () => true);
    line.next();
    expect(guard()).toBe(false);
  });
});
