import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { clearBannerForChannelOpen, showError, timedNotice, useErrorBanner } from './errorBanner';

const banner = () => useErrorBanner.getState().text;

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  clearBannerForChannelOpen();
  vi.useRealTimers();
});

describe('error banner', () => {
  it('keeps an error until it is replaced or cleared', () => {
    showError('Не удалось отправить');
    vi.advanceTimersByTime(60_000);
    expect(banner()).toBe('Не удалось отправить');
    showError(null);
    expect(banner()).toBeNull();
  });

  it('clears a timed notice after 4 seconds by default, or after its own duration', () => {
    timedNotice('Скопировано');
    vi.advanceTimersByTime(3_999);
    expect(banner()).toBe('Скопировано');
    vi.advanceTimersByTime(1);
    expect(banner()).toBeNull();
    timedNotice('Ссылка создана', 500);
    vi.advanceTimersByTime(500);
    expect(banner()).toBeNull();
  });

  it('gives a second notice its full time by cancelling the first one’s clear', () => {
    timedNotice('Первое');
    vi.advanceTimersByTime(3_000);
    timedNotice('Второе');
    vi.advanceTimersByTime(3_000);
    expect(banner()).toBe('Второе');
    vi.advanceTimersByTime(1_000);
    expect(banner()).toBeNull();
  });

  it('keeps an error shown after a notice past the notice’s clearing time', () => {
    timedNotice('Сохранено');
    vi.advanceTimersByTime(1_000);
    showError('Нет доступа');
    vi.advanceTimersByTime(10_000);
    expect(banner()).toBe('Нет доступа');
  });

  it('opening a channel clears the banner and the pending clear cannot wipe a later error', () => {
    timedNotice('Сохранено');
    clearBannerForChannelOpen();
    expect(banner()).toBeNull();
    showError('Нет доступа');
    vi.advanceTimersByTime(10_000);
    expect(banner()).toBe('Нет доступа');
  });
});
