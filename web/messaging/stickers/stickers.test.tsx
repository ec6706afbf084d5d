import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import * as api from '../../core/api/ApiClient';
import type { StickerPack } from '../../core/api/records';
import { useErrorBanner } from '../../core/notices/errorBanner';
import { useClientStore } from '../../core/store/ClientStore';
import { usePendingAttachmentsStore } from '../attachments/pendingAttachmentsStore';
import { useComposerStore } from '../composer/composerStore';
import { recentStickerIds, recordRecentSticker } from '../pickers/recents';
import { messageRecord, signedInInChannel } from '../testing/fixtures';
import { stickerContent } from './stickerChoice';
import { sendSticker } from '../composer/sendSticker';
import { useStickerPacksStore } from './stickerPacksStore';
import { StickerPanel } from '../composer/StickerPanel';

// Rendering loads the pickers and the icon set; a loaded machine needs headroom.
vi.setConfig({ testTimeout: 20_000 });

vi.mock('../../core/api/ApiClient', () => ({
  stickerPacks: vi.fn(),
  sendMessage: vi.fn(),
  createPayment: vi.fn(),
}));

function pack(id: string, changes: Partial<StickerPack> = {}): StickerPack {
  return {
    id,
    name: `Пак ${id}`,
    description: '',
    cover_url: `https://img.test/${id}-cover.png`,
    price_rub: 0,
    owned: true,
    lumeo_only: false,
    featured: false,
    stickers: [1, 2].map((n) => ({
      id: `${id}-${n}`,
      name: `${id} ${n}`,
      image_url: `https://img.test/${id}-${n}.png`,
    })),
    ...changes,
  };
}

const packs = [
  pack('cats'),
  pack('dogs', { owned: false, price_rub: 149, cover_url: undefined }),
  pack('free', { owned: false, cover_url: undefined, stickers: [] }),
];

beforeEach(() => {
  vi.clearAllMocks();
  signedInInChannel();
  useStickerPacksStore.setState({ packs: [] });
});

async function openPanel() {
  render(<StickerPanel />);
  return screen.findByRole('tablist', { name: 'Папки стикеров' });
}

describe('sticker panel', () => {
  it('loads the packs on opening while empty, and leaves them empty after a failure', async () => {
    vi.mocked(api.stickerPacks).mockRejectedValueOnce(new Error('сеть'));
    const { unmount } = render(<StickerPanel />);
    await waitFor(() => expect(api.stickerPacks).toHaveBeenCalledWith('t1'));
    expect(await screen.findByText('Стикеров пока нет')).toBeTruthy();
    unmount();
    vi.mocked(api.stickerPacks).mockResolvedValueOnce(packs);
    await openPanel();
    expect(api.stickerPacks).toHaveBeenCalledTimes(2);
    unmount();
  });

  it('shows pack tabs with cover, first sticker or icon; buy only for a paid unowned pack; unowned stickers disabled', async () => {
    useStickerPacksStore.setState({ packs });
    const tabs = await openPanel();
    expect(api.stickerPacks).not.toHaveBeenCalled();
    const tabImages = within(tabs)
      .getAllByRole('tab')
      .map((tab) => [tab.title, tab.querySelector('img')?.getAttribute('src') ?? null]);
    expect(tabImages).toEqual([
      ['Пак cats', 'https://img.test/cats-cover.png'],
      ['Пак dogs', 'https://img.test/dogs-1.png'],
      ['Пак free', null],
    ]);
    expect(screen.queryByRole('button', { name: /Купить/ })).toBeNull();

    fireEvent.click(within(tabs).getByRole('tab', { name: 'Пак dogs' }));
    const buy = screen.getByRole('button', { name: 'Купить · 149 ₽' });
    expect(buy.title).toBe('Купить пак за 149 ₽ через ЮMoney');
    const sticker = screen.getByRole('button', { name: 'dogs 1' }) as HTMLButtonElement;
    expect(sticker.disabled).toBe(true);
    fireEvent.click(sticker);
    expect(api.sendMessage).not.toHaveBeenCalled();

    fireEvent.click(within(tabs).getByRole('tab', { name: 'Пак free' }));
    expect(screen.queryByRole('button', { name: /Купить/ })).toBeNull();
  });

  it('opens on the recent tab, resolving stored ids in order and skipping unknown ones', async () => {
    ['cats-2', 'gone', 'cats-1'].forEach(recordRecentSticker);
    useStickerPacksStore.setState({ packs });
    await openPanel();
    const selected = screen.getByRole('tab', { selected: true });
    expect(selected.title).toBe('Часто используемые');
    const page = screen.getByRole('tabpanel');
    expect(
      within(page)
        .getAllByRole('button')
        .map((button) => button.title),
    ).toEqual(['cats 1', 'cats 2']);
  });

  it('falls back to the first tab when the chosen pack disappears', async () => {
    useStickerPacksStore.setState({ packs });
    await openPanel();
    fireEvent.click(screen.getByRole('tab', { name: 'Пак free' }));
    act(() => useStickerPacksStore.setState({ packs: packs.slice(0, 2) }));
    expect(screen.getByRole('tab', { selected: true }).title).toBe('Пак cats');
  });
});

describe('sending a sticker', () => {
  const sticker = { id: 'cats-1', name: 'cats 1', image_url: 'https://img.test/cats-1.png' };

  it('sends the image markup as a reply, ends the reply and leaves draft and files alone', async () => {
    useClientStore.setState({ messages: [messageRecord('m1')] });
    const tray = [
      {
        id: 'p',
        name: 'a',
        size: 1,
        type: '',
        url: '',
        spoiler: false,
        uploadedUrl: null,
        uploadError: null,
      },
    ];
    usePendingAttachmentsStore.setState({ pending: tray });
    useComposerStore.setState({ draft: 'черновик', replyTargetId: 'm1', panel: 'sticker' });
    vi.mocked(api.sendMessage).mockResolvedValue(messageRecord('m2', { content: stickerContent(sticker) }));
    await sendSticker(sticker);
    expect(api.sendMessage).toHaveBeenCalledWith(
      't1',
      'c1',
      '![cats 1](https://img.test/cats-1.png)',
      'm1',
      [],
    );
    expect(useComposerStore.getState()).toMatchObject({
      draft: 'черновик',
      replyTargetId: null,
      panel: null,
    });
    expect(usePendingAttachmentsStore.getState().pending).toBe(tray);
    expect(useClientStore.getState().messages.map((message) => message.id)).toEqual(['m1', 'm2']);
    expect(recentStickerIds()).toEqual(['cats-1']);
  });

  it('shows the failure and keeps the reply target', async () => {
    useClientStore.setState({ messages: [messageRecord('m1')] });
    useComposerStore.setState({ replyTargetId: 'm1' });
    vi.mocked(api.sendMessage).mockRejectedValue(new Error(''));
    await sendSticker(sticker);
    expect(useErrorBanner.getState().text).toBe('Не удалось отправить стикер');
    expect(useComposerStore.getState().replyTargetId).toBe('m1');
  });

  it.each([
    [
      { name: 'кот [злой]', image_url: 'https://img.test/a b(1).png' },
      '![кот злой](https://img.test/a%20b%281%29.png)',
    ],
  ])('keeps the markup whole for %j', (odd, content) => {
    expect(stickerContent({ id: 'x', ...odd })).toBe(content);
  });
});
