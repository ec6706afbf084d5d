import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { ServerEmoji } from '../../core/api/records';
import { useChannelViewStore } from '../channelState/channelViewStore';
import { toggleEmojiPanel, toggleStickerPanel } from '../composer/composerController';
import { useComposerStore } from '../composer/composerStore';
import { signedInInChannel } from '../testing/fixtures';
import { ComposerPanels } from '../composer/ComposerPanels';
import { EmojiPicker } from './EmojiPicker';
import { recentEmojis, recordRecentEmoji } from './recents';

// The first render loads the picker and the icon set; a loaded machine needs headroom.
vi.setConfig({ testTimeout: 20_000 });

vi.mock('../../core/api/ApiClient', () => ({ stickerPacks: vi.fn(() => new Promise(() => undefined)) }));

const serverEmoji = (name: string): ServerEmoji => ({
  id: name,
  name,
  image_url: `https://e.test/${name}.png`,
});
const sectionTitles = () =>
  Array.from(document.querySelectorAll('.emoji-picker-heading')).map((heading) => heading.textContent);

beforeEach(() => signedInInChannel());

describe('emoji picker', () => {
  it('opens with server emoji, recent emoji and the five categories, focused on the search', () => {
    recordRecentEmoji('🔥');
    recordRecentEmoji(':party:');
    recordRecentEmoji(':elsewhere:');
    const onPick = vi.fn();
    render(<EmojiPicker serverEmojis={[serverEmoji('party'), serverEmoji('cake')]} onPick={onPick} />);
    const search = screen.getByPlaceholderText('Поиск эмодзи по :имени:');
    expect(document.activeElement).toBe(search);
    expect(sectionTitles()).toEqual([
      'Эмодзи сервера',
      'Недавние',
      'Смайлы',
      'Жесты',
      'Сердца',
      'Символы',
      'Объекты',
    ]);
    const recent = screen.getByRole('region', { name: 'Недавние' });
    expect(
      within(recent)
        .getAllByRole('button')
        .map((button) => button.title),
    ).toEqual([':party:', '🔥']);
    expect(document.querySelectorAll('.emoji-picker-item:not(.is-custom)')).toHaveLength(201);
    fireEvent.click(within(screen.getByRole('region', { name: 'Эмодзи сервера' })).getByAltText(':cake:'));
    expect(onPick).toHaveBeenCalledWith(':cake:');
    // The category buttons are built as markup: the pick keeps the variation selector.
    fireEvent.click(within(screen.getByRole('region', { name: 'Жесты' })).getByTitle('✌️'));
    expect(onPick).toHaveBeenLastCalledWith('✌️');
  });

  it('fills the categories in sight at once and the others after the first frame', async () => {
    // A 380 px tall scrolling area with each grid 300 px below the one before: only the first
    // category starts in sight.
    vi.spyOn(Element.prototype, 'getBoundingClientRect').mockImplementation(function (this: Element) {
      const grids = Array.from(document.querySelectorAll('.emoji-picker-grid'));
      const top = this.classList.contains('emoji-picker-grid') ? 100 + grids.indexOf(this) * 300 : 0;
      const bottom = this.classList.contains('emoji-picker-scroll') ? 380 : top;
      return { top, bottom } as DOMRect;
    });
    const onPick = vi.fn();
    render(<EmojiPicker serverEmojis={[]} onPick={onPick} />);
    const buttonsOf = (name: string) => within(screen.getByRole('region', { name })).queryAllByRole('button');
    expect(buttonsOf('Смайлы')).toHaveLength(80);
    expect(buttonsOf('Жесты')).toHaveLength(0);
    expect(document.querySelectorAll('.emoji-picker-grid.is-pending')).toHaveLength(4);
    await waitFor(() => expect(document.querySelectorAll('.emoji-picker-item')).toHaveLength(200));
    expect(document.querySelector('.is-pending')).toBeNull();
    fireEvent.click(within(screen.getByRole('region', { name: 'Объекты' })).getAllByRole('button')[0]!);
    expect(onPick).toHaveBeenCalledTimes(1);
  });

  it('shows a server emoji name and address as given, never as markup, and loads the image lazily', () => {
    const name = '"><img src=x onerror=alert(1)>';
    const onPick = vi.fn();
    render(
      <EmojiPicker
        serverEmojis={[{ id: 'x', name, image_url: 'https://e.test/a.png?b="c"' }]}
        onPick={onPick}
      />,
    );
    const section = screen.getByRole('region', { name: 'Эмодзи сервера' });
    const image = within(section).getByRole('img');
    expect(section.querySelectorAll('img')).toHaveLength(1);
    expect(image.getAttribute('alt')).toBe(`:${name}:`);
    expect(image.getAttribute('src')).toBe('https://e.test/a.png?b="c"');
    expect(image.getAttribute('loading')).toBe('lazy');
    fireEvent.click(image);
    expect(onPick).toHaveBeenCalledWith(`:${name}:`);
  });

  it('searches server emoji by name and the keyword table, or says nothing was found', () => {
    render(<EmojiPicker serverEmojis={[serverEmoji('Party'), serverEmoji('cake')]} onPick={vi.fn()} />);
    const search = screen.getByRole('textbox', { name: 'Поиск эмодзи' });
    fireEvent.change(search, { target: { value: ' PAR ' } });
    expect(sectionTitles()).toEqual(['Эмодзи сервера', 'Результаты']);
    expect(screen.getByRole('region', { name: 'Эмодзи сервера' }).querySelectorAll('img')).toHaveLength(1);
    expect(
      within(screen.getByRole('region', { name: 'Результаты' }))
        .getAllByRole('button')
        .map((b) => b.title),
    ).toEqual(['🥳', '💖', '✨', '🎉']);
    fireEvent.change(search, { target: { value: ':smile:' } });
    expect(sectionTitles()).toEqual(['Результаты']);
    expect(screen.getByText('Ничего не найдено')).toBeTruthy();
  });
});

describe('composer emoji panel', () => {
  it('appends the pick to the draft, records it and closes; the two panels exclude each other', async () => {
    useComposerStore.setState({ draft: 'привет ' });
    useChannelViewStore.setState({ serverEmojis: [serverEmoji('party')] });
    const { rerender } = render(<ComposerPanels panel={useComposerStore.getState().panel} />);
    act(() => toggleStickerPanel());
    act(() => toggleEmojiPanel());
    expect(useComposerStore.getState().panel).toBe('emoji');
    rerender(<ComposerPanels panel="emoji" />);
    const panel = await screen.findByRole('dialog', { name: 'Эмодзи' }, { timeout: 10_000 });
    expect(panel.className).toBe('composer-popover emoji-popover');
    fireEvent.click(within(panel).getByAltText(':party:'));
    expect(useComposerStore.getState()).toMatchObject({ draft: 'привет :party:', panel: null });
    expect(recentEmojis()).toEqual([':party:']);
  });

  it.each([
    ['emoji', 'Эмодзи'],
    ['sticker', 'Стикеры'],
  ] as const)(
    'the %s panel takes focus, closes on Escape and gives focus back to its button',
    async (kind, name) => {
      function Composer() {
        const panel = useComposerStore((state) => state.panel);
        return (
          <>
            <button type="button" onClick={kind === 'emoji' ? toggleEmojiPanel : toggleStickerPanel}>
              {`Открыть: ${name}`}
            </button>
            <ComposerPanels panel={panel} />
          </>
        );
      }
      render(<Composer />);
      const opener = screen.getByRole('button', { name: `Открыть: ${name}` });
      opener.focus();
      fireEvent.click(opener);
      const panel = await screen.findByRole('dialog', { name }, { timeout: 10_000 });
      await waitFor(() => expect(panel.contains(document.activeElement)).toBe(true));
      fireEvent.keyDown(document.activeElement as Element, { key: 'Escape' });
      expect(useComposerStore.getState().panel).toBeNull();
      await waitFor(() => expect(document.activeElement).toBe(opener));
    },
  );
});
