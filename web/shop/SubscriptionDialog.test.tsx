import { act, fireEvent, render, screen } from '@testing-library/react';
import { HttpResponse } from 'msw';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { fakeService } from '../core/api/fakeService';
import type { User } from '../core/api/records';
import { useClientStore } from '../core/store/ClientStore';
import { closeSubscriptionDialog, openSubscriptionDialog } from './subscriptionController';
import { SubscriptionDialog } from './SubscriptionDialog';
import { useSubscriptionDialogStore } from './subscriptionStore';

const service = fakeService();
const invoke = vi.fn<(command: string, args: unknown) => Promise<unknown>>();

function signIn(lumeo: boolean): void {
  useClientStore.setState({
    session: { accessToken: 'token-a', refreshToken: 'refresh-a' },
    user: { id: 'u1', username: 'anna', discriminator: '0001', lumeo } as User,
    activeZone: 'home',
  });
}

function openDialog(): void {
  render(<SubscriptionDialog />);
  act(openSubscriptionDialog);
}

beforeEach(() => {
  signIn(false);
  invoke.mockReset();
  invoke.mockResolvedValue(null);
  window.__velmoraHost = { invoke, listen: () => Promise.resolve(() => undefined) };
});

afterEach(() => {
  delete window.__velmoraHost;
  act(closeSubscriptionDialog);
});

it('draws a new hidden sky of 40 stars on each opening and brings the perks in 90 ms apart', () => {
  openDialog();
  const dialog = screen.getByRole('dialog', { name: 'Lumeo-подписка' });
  expect(dialog.className).toBe('lumeo-dialog');
  expect(dialog.parentElement!.className).toContain('gallery-backdrop');
  const stars = [...dialog.querySelectorAll<HTMLElement>('.sky-star')];
  expect(stars).toHaveLength(40);
  for (const star of stars) {
    expect(star.closest('[aria-hidden="true"]')).not.toBeNull();
    expect(parseFloat(star.style.width)).toBeGreaterThanOrEqual(1);
    expect(parseFloat(star.style.width)).toBeLessThanOrEqual(3);
    expect(parseFloat(star.style.animationDuration)).toBeGreaterThanOrEqual(2.5);
    expect(parseFloat(star.style.animationDuration)).toBeLessThanOrEqual(5.5);
  }
  for (const decoration of ['.lumeo-planet', '.lumeo-ring', '.lumeo-orbit-dot']) {
    expect(dialog.querySelector(decoration)!.getAttribute('aria-hidden')).toBe('true');
  }
  const perks = [...dialog.querySelectorAll<HTMLElement>('article')];
  expect(perks.map((perk) => [perk.querySelector('h3')!.textContent, perk.style.animationDelay])).toEqual([
    ['Файлы до 100 МБ', '0ms'],
    ['Трансляции 1080p 60 FPS', '90ms'],
    ['Эксклюзивная косметика', '180ms'],
    ['Значок «Lumeo»', '270ms'],
  ]);
  const firstSky = stars.map((star) => star.style.cssText).join();
  act(closeSubscriptionDialog);
  act(openSubscriptionDialog);
  const secondSky = [...document.querySelectorAll<HTMLElement>('.sky-star')].map(
    (star) => star.style.cssText,
  );
  expect(secondSky.join()).not.toBe(firstSky);
});

it('thanks a subscriber and shows no price or subscribe button', () => {
  signIn(true);
  openDialog();
  expect(screen.getByText('Подписка активна — спасибо за поддержку!')).toBeTruthy();
  expect(screen.queryByText('250 ₽')).toBeNull();
  expect(screen.queryByRole('button', { name: 'Оформить подписку' })).toBeNull();
});

it('opens the subscription payment, waiting with the button disabled, and shows a refusal', async () => {
  let answer: (response: Response) => void = () => undefined;
  service.answer(() => new Promise<Response>((resolve) => (answer = resolve)));
  openDialog();
  expect(screen.getByText('250 ₽')).toBeTruthy();
  expect(screen.getByText('в месяц · 30 дней, продление вручную')).toBeTruthy();
  fireEvent.click(screen.getByRole('button', { name: 'Оформить подписку' }));
  const busy = screen.getByRole('button', { name: 'Открываем оплату…' }) as HTMLButtonElement;
  expect(busy.disabled).toBe(true);
  await vi.waitFor(() => expect(service.requests).toHaveLength(1));
  expect(JSON.parse(service.requests[0]!.body)).toEqual({ item_type: 'lumeo' });
  answer(HttpResponse.json({ confirmation_url: 'http://service.test/pay/9' }));
  await screen.findByRole('button', { name: 'Оформить подписку' });
  expect(invoke).toHaveBeenCalledWith('open_external', { url: 'http://service.test/pay/9' });

  service.answer(() => HttpResponse.json({ error: { message: 'Оплата недоступна' } }, { status: 503 }));
  fireEvent.click(screen.getByRole('button', { name: 'Оформить подписку' }));
  expect((await screen.findByText('Оплата недоступна')).className).toBe('notice is-error');
});

it('closes from the backdrop and the close button, and goes to the shop from its link', () => {
  openDialog();
  fireEvent.mouseDown(document.querySelector('.gallery-backdrop')!);
  expect(useSubscriptionDialogStore.getState().open).toBe(false);
  act(openSubscriptionDialog);
  fireEvent.mouseDown(screen.getByRole('dialog'));
  expect(useSubscriptionDialogStore.getState().open).toBe(true);
  fireEvent.click(screen.getByRole('button', { name: 'Закрыть' }));
  expect(useSubscriptionDialogStore.getState().open).toBe(false);
  act(openSubscriptionDialog);
  fireEvent.click(screen.getByRole('button', { name: 'Смотреть магазин' }));
  expect(useSubscriptionDialogStore.getState().open).toBe(false);
  expect(useClientStore.getState().activeZone).toBe('shop');
});
