import { act, render, screen } from '@testing-library/react';
import { afterEach, expect, it, vi } from 'vitest';
import { DialogNotice, useDialogNotice } from './DialogNotice';

afterEach(() => vi.useRealTimers());

let showNotice: (text: string, isError: boolean) => void = () => undefined;

function Dialog() {
  const { notice, show } = useDialogNotice();
  showNotice = show;
  return <DialogNotice notice={notice} />;
}

it.each([
  { kind: 'an error', isError: true, shownAfterwards: true },
  { kind: 'a success', isError: false, shownAfterwards: false },
])('keeps $kind on screen a minute later: $shownAfterwards', ({ isError, shownAfterwards }) => {
  vi.useFakeTimers();
  render(<Dialog />);
  act(() => showNotice('Недостаточно прав', isError));
  act(() => void vi.advanceTimersByTime(60_000));
  expect(screen.queryByText('Недостаточно прав') !== null).toBe(shownAfterwards);
});

it('replaces an error with the next notice, whose own clearing then applies', () => {
  vi.useFakeTimers();
  render(<Dialog />);
  act(() => showNotice('Недостаточно прав', true));
  act(() => showNotice('Тайм-аут выдан', false));
  expect(screen.queryByText('Недостаточно прав')).toBeNull();
  act(() => void vi.advanceTimersByTime(4_000));
  expect(screen.queryByText('Тайм-аут выдан')).toBeNull();
});
