import { fireEvent, render, screen, within } from '@testing-library/react';
import { HttpResponse } from 'msw';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fakeService, type RecordedRequest } from '../core/api/fakeService';
import type { Cosmetic, SiteAd, StickerPack, User } from '../core/api/records';
import { useClientStore } from '../core/store/ClientStore';
import { ShopOverlay } from './ShopOverlay';
import { useSubscriptionDialogStore } from './subscriptionStore';
import { closeSubscriptionDialog } from './subscriptionController';

const service = fakeService();

const packs: StickerPack[] = [
  {
    id: 'pack-hello',
    name: 'Приветики',
    description: 'На каждый день',
    price_rub: 0,
    owned: false,
    lumeo_only: false,
    featured: true,
    stickers: [{ id: 's1', name: 'привет', image_url: 'http://service.test/s1.svg' }],
  },
  {
    id: 'pack-cats',
    name: 'Котики',
    description: '',
    price_rub: 99,
    owned: false,
    lumeo_only: false,
    featured: true,
    stickers: [],
  },
];

const cosmetics: Cosmetic[] = [
  {
    id: 'frame-1',
    kind: 'frame',
    name: 'Золотая рамка',
    image_url: 'http://service.test/f.svg',
    price_rub: 149,
    owned: false,
    lumeo_only: false,
    featured: false,
  },
  {
    id: 'avatar-3',
    kind: 'avatar',
    name: 'Аврора',
    image_url: '',
    price_rub: 0,
    owned: false,
    lumeo_only: true,
    featured: false,
  },
];

const shopAd: SiteAd = {
  format: 'banner',
  image_url: 'http://service.test/ad.svg',
  title: 'Новые котики',
  body: 'Пять стикеров',
  cta_label: 'Смотреть',
  cta_url: 'https://example.test/cats',
};

type Answers = Partial<
  Record<
    'packs' | 'cosmetics' | 'ads' | 'payment',
    (request: RecordedRequest) => Response | Promise<Response>
  >
>;

function answerWith(answers: Answers): void {
  service.answer((request) => {
    const path = request.url.pathname;
    const chosen = path.endsWith('/stickers/packs')
      ? answers.packs
      : path.endsWith('/cosmetics')
        ? answers.cosmetics
        : path.endsWith('/site/ads')
          ? answers.ads
          : path.endsWith('/payments')
            ? answers.payment
            : undefined;
    return chosen ? chosen(request) : HttpResponse.json({ error: { message: 'нет' } }, { status: 500 });
  });
}

const allParts: Answers = {
  packs: () => HttpResponse.json(packs),
  cosmetics: () => HttpResponse.json(cosmetics),
  ads: () => HttpResponse.json([shopAd, { ...shopAd, title: 'Вторая' }]),
};

function signIn(changes: Partial<User> = {}): void {
  useClientStore.setState({
    session: { accessToken: 'token-a', refreshToken: 'refresh-a' },
    user: { id: 'u1', username: 'anna', discriminator: '0001', lumeo: false, ...changes } as User,
  });
}

const invoke = vi.fn<(command: string, args: unknown) => Promise<unknown>>();

beforeEach(() => {
  signIn();
  invoke.mockReset();
  invoke.mockResolvedValue(null);
  window.__velmoraHost = { invoke, listen: () => Promise.resolve(() => undefined) };
});

afterEach(() => {
  delete window.__velmoraHost;
  closeSubscriptionDialog();
});

const card = (name: string) => screen.getByRole('article', { name });

describe('featured page', () => {
  it('shows the first shop advertisement, the subscription offer and the featured cards', async () => {
    answerWith(allParts);
    render(<ShopOverlay />);
    const banner = (await screen.findByText('Новые котики')).closest('a')!;
    expect(banner.className).toBe('shop-banner');
    expect([banner.getAttribute('href'), banner.target, banner.rel]).toEqual([
      'https://example.test/cats',
      '_blank',
      'noopener noreferrer',
    ]);
    expect(banner.style.backgroundImage).toContain('http://service.test/ad.svg');
    expect(within(banner).getByText('Реклама').className).toBe('shop-banner-tag');
    expect(screen.queryByText('Вторая')).toBeNull();
    const placement = service.requests.find((request) => request.url.pathname.endsWith('/site/ads'));
    expect(placement?.url.searchParams.get('placement')).toBe('shop_main');

    await screen.findByRole('article', { name: 'Котики' });
    expect(document.querySelector('.shop-grid')!.className).toBe('shop-grid is-mixed');
    expect(screen.getAllByRole('article').map((entry) => entry.getAttribute('aria-label'))).toEqual([
      'Приветики',
      'Котики',
    ]);
    const hello = card('Приветики');
    expect(hello.className).toBe('shop-card is-sticker_pack');
    expect(within(hello).getAllByText('Бесплатно')).toHaveLength(2);
    expect(within(hello).queryByRole('button')).toBeNull();
    expect(within(hello).getByRole('img', { name: 'Приветики' }).getAttribute('loading')).toBe('lazy');

    fireEvent.click(screen.getByRole('button', { name: 'Подробнее — 250 ₽/мес' }));
    expect(useSubscriptionDialogStore.getState().open).toBe(true);
  });

  it('keeps going when every part fails, and says the selection is empty', async () => {
    answerWith({});
    render(<ShopOverlay />);
    await vi.waitFor(() => expect(service.requests).toHaveLength(3));
    expect(await screen.findByText(/^Подборка пока пустая/)).toBeTruthy();
    expect(document.querySelector('.shop-banner')).toBeNull();
    expect(document.querySelector('.notice')).toBeNull();
  });

  it('tells a subscriber the subscription is active instead of offering it', async () => {
    signIn({ lumeo: true });
    answerWith(allParts);
    render(<ShopOverlay />);
    const active = screen.getByText('Подписка активна');
    expect(active.className).toBe('shop-owned shop-lumeo-active');
    expect(screen.queryByRole('button', { name: /^Подробнее/ })).toBeNull();
  });
});

it('drops the answers of an earlier opening', async () => {
  let answerFirstPacks: (response: Response) => void = () => undefined;
  answerWith({
    ...allParts,
    packs: () => new Promise<Response>((resolve) => (answerFirstPacks = resolve)),
  });
  const first = render(<ShopOverlay />);
  await vi.waitFor(() => expect(service.requests).toHaveLength(3));
  first.unmount();
  answerWith({ ...allParts, packs: () => HttpResponse.json([packs[0]]) });
  render(<ShopOverlay />);
  await screen.findByRole('article', { name: 'Приветики' });
  answerFirstPacks(HttpResponse.json(packs));
  await new Promise((resolve) => setTimeout(resolve, 50));
  expect(screen.queryByRole('article', { name: 'Котики' })).toBeNull();
});

describe('all items page', () => {
  it('filters by category, price and trimmed search, and starts afresh on reopening', async () => {
    answerWith(allParts);
    const { unmount } = render(<ShopOverlay />);
    await screen.findByRole('article', { name: 'Котики' });
    fireEvent.click(screen.getByRole('button', { name: 'Все товары' }));
    expect(screen.getByRole('button', { name: 'Все товары' }).className).toContain('is-active');
    expect(screen.getAllByRole('article')).toHaveLength(4);
    expect(card('Аврора').className).toBe('shop-card is-avatar');

    fireEvent.change(screen.getByLabelText('Цена'), { target: { value: 'paid' } });
    expect(screen.getAllByRole('article').map((entry) => entry.getAttribute('aria-label'))).toEqual([
      'Котики',
      'Золотая рамка',
    ]);
    const chips = within(screen.getByRole('group', { name: 'Категория' }));
    fireEvent.click(chips.getByRole('button', { name: 'Рамки аватара' }));
    expect(chips.getByRole('button', { name: 'Рамки аватара' }).className).toContain('is-active');
    expect(screen.getAllByRole('article').map((entry) => entry.getAttribute('aria-label'))).toEqual([
      'Золотая рамка',
    ]);
    fireEvent.change(screen.getByPlaceholderText('Поиск по названию'), { target: { value: ' КОТ ' } });
    expect(screen.getByText('Ничего не нашлось — попробуйте снять фильтры.')).toBeTruthy();

    unmount();
    render(<ShopOverlay />);
    expect(screen.getByRole('button', { name: 'Рекомендуем' }).className).toContain('is-active');
    fireEvent.click(screen.getByRole('button', { name: 'Все товары' }));
    expect((screen.getByPlaceholderText('Поиск по названию') as HTMLInputElement).value).toBe('');
    expect((screen.getByLabelText('Цена') as HTMLSelectElement).value).toBe('all');
  });
});

describe('buying', () => {
  async function openAllItems(answers: Answers): Promise<void> {
    answerWith({ ...allParts, ...answers });
    render(<ShopOverlay />);
    await screen.findByRole('article', { name: 'Котики' });
    fireEvent.click(screen.getByRole('button', { name: 'Все товары' }));
  }

  it('marks only the card being bought and opens the payment page through the host', async () => {
    let answerPayment: (response: Response) => void = () => undefined;
    await openAllItems({
      payment: () => new Promise<Response>((resolve) => (answerPayment = resolve)),
    });
    fireEvent.click(within(card('Котики')).getByRole('button', { name: '99 ₽' }));
    const busy = within(card('Котики')).getByRole('button', { name: '…' }) as HTMLButtonElement;
    expect(busy.disabled).toBe(true);
    expect((within(card('Золотая рамка')).getByRole('button') as HTMLButtonElement).disabled).toBe(false);
    await vi.waitFor(() =>
      expect(service.requests.some((r) => r.url.pathname.endsWith('/payments'))).toBe(true),
    );
    const payment = service.requests.find((request) => request.url.pathname.endsWith('/payments'))!;
    expect(JSON.parse(payment.body)).toEqual({ item_type: 'sticker_pack', item_id: 'pack-cats' });

    answerPayment(HttpResponse.json({ confirmation_url: 'http://service.test/pay/1' }));
    await within(card('Котики')).findByRole('button', { name: '99 ₽' });
    expect(invoke).toHaveBeenCalledWith('open_external', { url: 'http://service.test/pay/1' });
    // Ownership comes only from the service: nothing is reloaded or marked bought.
    expect(
      service.requests.filter((request) => request.url.pathname.endsWith('/stickers/packs')),
    ).toHaveLength(1);
    expect(document.querySelector('.notice')).toBeNull();
  });

  it.each([
    [
      'the service refuses',
      () => HttpResponse.json({ error: { message: 'Этот товар уже куплен' } }, { status: 409 }),
      () => undefined,
      'Этот товар уже куплен',
    ],
    [
      'the host cannot open the page',
      () => HttpResponse.json({ confirmation_url: 'http://service.test/pay/2' }),
      () => invoke.mockRejectedValue(new Error('Не удалось открыть ссылку')),
      'Не удалось открыть ссылку',
    ],
    [
      'the failure has no message',
      () => HttpResponse.json({ confirmation_url: 'http://service.test/pay/3' }),
      () => invoke.mockRejectedValue(new Error('')),
      'Не удалось создать платёж',
    ],
  ])(
    'shows the purchase error when %s, and the card can be bought again',
    async (_name, payment, prepare, text) => {
      prepare();
      await openAllItems({ payment });
      fireEvent.click(within(card('Золотая рамка')).getByRole('button', { name: '149 ₽' }));
      const error = await screen.findByText(text);
      expect(error.className).toBe('notice is-error');
      expect(
        (within(card('Золотая рамка')).getByRole('button', { name: '149 ₽' }) as HTMLButtonElement).disabled,
      ).toBe(false);
    },
  );

  it('sends a subscription-only item to the subscription dialog instead of buying it', async () => {
    await openAllItems({});
    fireEvent.click(within(card('Аврора')).getByRole('button', { name: 'Только с Lumeo' }));
    expect(useSubscriptionDialogStore.getState().open).toBe(true);
    expect(service.requests.some((request) => request.url.pathname.endsWith('/payments'))).toBe(false);
  });
});
