import { act, fireEvent, render, screen } from '@testing-library/react';
import { HttpResponse } from 'msw';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fakeService } from '../core/api/fakeService';
import type { SiteAd } from '../core/api/records';
import { HomeAdBlock } from './HomeAdBlock';
import { enterHomeAd, leaveHomeAd, useHomeAdStore } from './homeAdController';

const service = fakeService();

const HOUR = 60 * 60 * 1000;
const NOW = Date.UTC(2026, 11, 16, 12);
const LAST_SHOWN = 'velmora_ad_client_home_last_shown_at';
const HIDDEN_UNTIL = 'velmora_ad_client_home_hidden_until';

const homeAd: SiteAd = {
  format: 'card',
  image_url: 'http://service.test/ad.svg',
  title: 'Lumeo-подписка',
  body: 'Файлы до 100 МБ',
  cta_label: 'Подробнее',
  cta_url: 'https://service.test/',
};

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(NOW);
  service.answer(() => HttpResponse.json([homeAd, { ...homeAd, title: 'Вторая' }]));
});

afterEach(() => {
  leaveHomeAd();
  vi.useRealTimers();
});

describe('throttle', () => {
  it.each([
    ['nothing stored', {}, true],
    ['unreadable marks', { [LAST_SHOWN]: 'вчера', [HIDDEN_UNTIL]: '{}' }, true],
    ['hidden until a minute from now', { [HIDDEN_UNTIL]: String(NOW + 60_000) }, false],
    ['hidden until just now', { [HIDDEN_UNTIL]: String(NOW) }, true],
    ['shown 5 h 59 min ago', { [LAST_SHOWN]: String(NOW - 6 * HOUR + 60_000) }, false],
    ['shown exactly 6 h ago', { [LAST_SHOWN]: String(NOW - 6 * HOUR) }, true],
  ])('%s', async (_name, stored: Record<string, string>, asks) => {
    for (const [key, value] of Object.entries(stored)) localStorage.setItem(key, value);
    await enterHomeAd();
    expect(service.requests).toHaveLength(asks ? 1 : 0);
    expect(useHomeAdStore.getState().ad?.title ?? null).toBe(asks ? 'Lumeo-подписка' : null);
    if (asks) expect(localStorage.getItem(LAST_SHOWN)).toBe(String(NOW));
    if (asks) expect(service.requests[0]!.url.searchParams.get('placement')).toBe('client_home');
  });

  it.each([
    ['fails', () => HttpResponse.json({ error: { message: 'нет' } }, { status: 500 })],
    ['is empty', () => HttpResponse.json([])],
  ])('shows nothing and counts nothing as shown when the answer %s', async (_name, answer) => {
    service.answer(answer);
    await enterHomeAd();
    expect(useHomeAdStore.getState().ad).toBeNull();
    expect(localStorage.getItem(LAST_SHOWN)).toBeNull();
  });

  it('drops an answer that arrives after the home zone was left', async () => {
    const entering = enterHomeAd();
    leaveHomeAd();
    await entering;
    expect(useHomeAdStore.getState().ad).toBeNull();
    expect(localStorage.getItem(LAST_SHOWN)).toBeNull();
  });
});

describe('block', () => {
  it('shows the first advertisement, then nothing on re-entering within 6 hours without asking', async () => {
    const first = render(<HomeAdBlock />);
    const block = await screen.findByRole('complementary', { name: 'Рекламный блок' });
    expect(block.className).toBe('client-ad is-card');
    expect(screen.getByText('Реклама')).toBeTruthy();
    expect(block.querySelector('.client-ad-image')!.getAttribute('src')).toBe('http://service.test/ad.svg');
    const link = screen.getByRole('link', { name: 'Подробнее' }) as HTMLAnchorElement;
    expect([link.className, link.href, link.target, link.rel]).toEqual([
      'client-ad-cta',
      'https://service.test/',
      '_blank',
      'noopener noreferrer',
    ]);
    expect(screen.queryByText('Вторая')).toBeNull();
    first.unmount();

    vi.setSystemTime(NOW + 5 * HOUR);
    render(<HomeAdBlock />);
    await act(async () => undefined);
    expect(screen.queryByRole('complementary')).toBeNull();
    expect(service.requests).toHaveLength(1);
  });

  it('hides for 6 hours when closed', async () => {
    localStorage.setItem(LAST_SHOWN, String(NOW - 7 * HOUR));
    render(<HomeAdBlock />);
    await screen.findByRole('complementary');
    vi.setSystemTime(NOW + 1000);
    fireEvent.click(screen.getByRole('button', { name: 'Скрыть на 6 часов' }));
    expect(screen.queryByRole('complementary')).toBeNull();
    expect(localStorage.getItem(HIDDEN_UNTIL)).toBe(String(NOW + 1000 + 6 * HOUR));
  });

  it.each([
    ['no label', { cta_label: null }],
    ['a script address', { cta_url: 'javascript:alert(1)' }],
  ])('offers no link with %s', async (_name, changes) => {
    service.answer(() => HttpResponse.json([{ ...homeAd, ...changes, image_url: '' }]));
    render(<HomeAdBlock />);
    const block = await screen.findByRole('complementary');
    expect(screen.queryByRole('link')).toBeNull();
    expect(block.querySelector('img')).toBeNull();
  });
});
