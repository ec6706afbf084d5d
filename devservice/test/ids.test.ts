import { describe, expect, it } from 'vitest';
import { newTimeOrderedId } from '../src/http/ids.js';

const UUID_V7 = /^[0-9a-f]{8}-[0-9a-f]{4}-7[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

describe('time-ordered ids', () => {
  it.each([
    ['one millisecond apart', 1_765_000_000_000, 1_765_000_000_001],
    ['across a carry of the low bytes', 0xff_ffff_ffff, 0x100_0000_0000],
    ['years apart', 1_000_000_000_000, 4_000_000_000_000],
  ])('sort in the order of their times when %s', (_case, earlier, later) => {
    const first = newTimeOrderedId(earlier);
    const second = newTimeOrderedId(later);
    expect(first).toMatch(UUID_V7);
    expect(second).toMatch(UUID_V7);
    expect(first < second).toBe(true);
  });

  it('differ within one millisecond', () => {
    const ids = new Set(Array.from({ length: 1000 }, () => newTimeOrderedId(1_765_000_000_000)));
    expect(ids.size).toBe(1000);
  });
});
