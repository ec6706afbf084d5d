import { act, render } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { AuthBackdrop, BACKDROP_REST_AFTER_MS } from './AuthBackdrop';

type Visibility = DocumentVisibilityState;

function windowState(visibility: Visibility, focused: boolean) {
  vi.spyOn(document, 'visibilityState', 'get').mockReturnValue(visibility);
  vi.spyOn(document, 'hasFocus').mockReturnValue(focused);
}

const paused = () => document.querySelector('.auth-backdrop')!.classList.contains('is-paused');

afterEach(() => vi.restoreAllMocks());

describe('AuthBackdrop', () => {
  it('keeps its pieces in order and away from assistive technology', () => {
    windowState('visible', true);
    render(<AuthBackdrop />);
    const backdrop = document.querySelector('.auth-backdrop')!;
    expect(backdrop.getAttribute('aria-hidden')).toBe('true');
    expect(Array.from(backdrop.children, (piece) => piece.className)).toEqual([
      'auth-ring auth-ring-outer',
      'auth-ring auth-ring-inner',
      'auth-orbit-dot',
      ...[1, 2, 3, 4, 5, 6].map((star) => `auth-star auth-star-${star}`),
    ]);
  });

  it.each<{ visibility: Visibility; focused: boolean; moving: boolean }>([
    { visibility: 'visible', focused: true, moving: true },
    { visibility: 'visible', focused: false, moving: false },
    { visibility: 'hidden', focused: false, moving: false },
  ])('moves only while the window is seen and focused: $visibility, focused $focused', (state) => {
    windowState(state.visibility, state.focused);
    render(<AuthBackdrop />);
    expect(paused()).toBe(!state.moving);
  });

  const SEEN = { visibility: 'visible', focused: true } as const;
  const UNFOCUSED = { visibility: 'visible', focused: false } as const;
  const HIDDEN = { visibility: 'hidden', focused: false } as const;

  it.each([
    { event: 'blur', target: window, before: SEEN, after: UNFOCUSED, moving: false },
    { event: 'visibilitychange', target: document, before: SEEN, after: HIDDEN, moving: false },
    { event: 'visibilitychange', target: document, before: HIDDEN, after: SEEN, moving: true },
    { event: 'focus', target: window, before: UNFOCUSED, after: SEEN, moving: true },
  ])('follows the window on $event', ({ event, target, before, after, moving }) => {
    windowState(before.visibility, before.focused);
    render(<AuthBackdrop />);
    expect(paused()).toBe(moving);
    windowState(after.visibility, after.focused);
    act(() => {
      target.dispatchEvent(new Event(event));
    });
    expect(paused()).toBe(!moving);
  });

  it('rests once nothing happened for a while and moves again at the next input', () => {
    vi.useFakeTimers();
    try {
      windowState('visible', true);
      render(<AuthBackdrop />);
      act(() => vi.advanceTimersByTime(BACKDROP_REST_AFTER_MS - 100));
      expect(paused()).toBe(false);
      act(() => vi.advanceTimersByTime(100));
      expect(paused()).toBe(true);
      act(() => {
        window.dispatchEvent(new Event('keydown'));
      });
      expect(paused()).toBe(false);
      act(() => vi.advanceTimersByTime(BACKDROP_REST_AFTER_MS - 100));
      expect(paused()).toBe(false);
    } finally {
      vi.useRealTimers();
    }
  });

  it('stops listening once gone', () => {
    windowState('visible', true);
    const { unmount } = render(<AuthBackdrop />);
    const removed = vi.spyOn(window, 'removeEventListener');
    unmount();
    expect(removed.mock.calls.map(([type]) => type).sort()).toEqual([
      'blur',
      'focus',
      'keydown',
      'pointerdown',
      'pointermove',
      'wheel',
    ]);
  });
});
