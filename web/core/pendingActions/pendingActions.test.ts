import { expect, it } from 'vitest';
import { actOnce, isPending } from './pendingActions';

function heldAction() {
  let finish: (error?: Error) => void = () => undefined;
  let runs = 0;
  const action = () => {
    runs += 1;
    return new Promise<void>((done, fail) => (finish = (error) => (error ? fail(error) : done())));
  };
  return { action, finish: (error?: Error) => finish(error), runs: () => runs };
}

it('ignores repeats on the same target while the first is pending, and runs other targets', async () => {
  const held = heldAction();
  const first = actOnce('reaction:m1:👍', held.action);
  const repeat = actOnce('reaction:m1:👍', held.action);
  const other = actOnce('reaction:m2:👍', () => Promise.resolve());

  expect(await repeat).toBe(false);
  expect(await other).toBe(true);
  expect(held.runs()).toBe(1);
  expect(isPending('reaction:m1:👍')).toBe(true);
  held.finish();
  expect(await first).toBe(true);
  expect(isPending('reaction:m1:👍')).toBe(false);
});

it('frees the target after a failure, which reaches the caller', async () => {
  const held = heldAction();
  const first = actOnce('buy:lumeo:', held.action);
  held.finish(new Error('отказ'));
  await expect(first).rejects.toThrow('отказ');
  expect(isPending('buy:lumeo:')).toBe(false);
  expect(await actOnce('buy:lumeo:', () => Promise.resolve())).toBe(true);
});
