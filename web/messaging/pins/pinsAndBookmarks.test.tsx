import { act, fireEvent, render, screen } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import * as api from '../../core/api/ApiClient';
import type { PinnedMessage } from '../../core/api/records';
import { applyPinChange, usePinsStore } from '../../core/realtime';
import { useClientStore } from '../../core/store/ClientStore';
import { BookmarksPopover } from '../bookmarks/BookmarksPopover';
import { toggleBookmark } from '../bookmarks/bookmarks';
import { openBookmarks, useBookmarksPopoverStore } from '../bookmarks/bookmarksPopoverStore';
import { messageRecord, signedInInChannel } from '../testing/fixtures';
import { togglePin } from './pinActions';
import { PinsPanel } from './PinsPanel';
import { togglePinsPanel, usePinsPanelStore } from './pinsPanelStore';

vi.mock('../../core/api/ApiClient', () => ({ pinMessage: vi.fn(), unpinMessage: vi.fn() }));

const pin = (messageId: string, content = 'закреп'): PinnedMessage => ({
  message_id: messageId,
  channel_id: 'c1',
  author_id: 'u-2',
  reply_to_message_id: null,
  content,
  created_at: '2026-03-14T10:00:00Z',
  updated_at: null,
});

beforeEach(() => {
  vi.clearAllMocks();
  signedInInChannel();
  usePinsPanelStore.setState({ open: false });
  useBookmarksPopoverStore.setState({ open: false });
});

describe('pins', () => {
  it('a pin frame for a message pinned from here adds no second row', async () => {
    vi.mocked(api.pinMessage).mockResolvedValue(pin('m1'));
    usePinsStore.setState({ pins: [pin('m0')] });
    await togglePin('m1');
    applyPinChange({ kind: 'pin', pin: pin('m1') });
    expect(usePinsStore.getState().pins.map((entry) => entry.message_id)).toEqual(['m1', 'm0']);
  });

  it('the panel lists pins with author and raw text, unpins from a row, and says when there are none', async () => {
    vi.mocked(api.unpinMessage).mockResolvedValue(undefined);
    usePinsStore.setState({ pins: [pin('m1', '**важно**')] });
    render(<PinsPanel />);
    expect(screen.queryByRole('region')).toBeNull();
    act(() => togglePinsPanel());
    const row = document.querySelector('.pin-row')!;
    expect(row.textContent).toBe('boris**важно**');
    fireEvent.click(screen.getByRole('button', { name: 'Открепить' }));
    await screen.findByText('Закрепленных сообщений нет');
    expect(api.unpinMessage).toHaveBeenCalledWith('t1', 'c1', 'm1');
  });

  it("the panel never shows another channel's pins left by a failed load", () => {
    usePinsStore.setState({ pins: [{ ...pin('m9', 'из другого канала'), channel_id: 'c0' }] });
    render(<PinsPanel />);
    act(() => togglePinsPanel());
    expect(screen.getByText('Закрепленных сообщений нет')).toBeTruthy();
  });

  it('a refused pin changes nothing and shows nothing', async () => {
    vi.mocked(api.pinMessage).mockRejectedValue(new Error('Нет прав'));
    await togglePin('m1');
    expect(usePinsStore.getState().pins).toEqual([]);
  });
});

describe('bookmarks', () => {
  it('lists bookmarked loaded messages of the active channel, newest first, and jumps on a click', () => {
    useClientStore.setState({
      messages: [
        messageRecord('m1', { content: 'старое', created_at: '2026-03-14T10:00:00Z' }),
        messageRecord('m2', { content: 'новое', created_at: '2026-03-14T11:00:00Z' }),
        messageRecord('m3', { content: 'без закладки' }),
      ],
    });
    toggleBookmark('m1');
    toggleBookmark('m2');
    render(<BookmarksPopover />);
    act(() => openBookmarks());
    const entries = screen.getAllByRole('button');
    expect(entries.map((entry) => entry.textContent)).toEqual(['новое', 'старое']);
    fireEvent.click(entries[0]!);
    expect(useBookmarksPopoverStore.getState().open).toBe(false);
  });

  it('after a channel switch shows "Нет сохраненных сообщений" and keeps the stored bookmark', () => {
    useClientStore.setState({ messages: [messageRecord('m1')] });
    toggleBookmark('m1');
    useClientStore.setState({ activeChannelId: 'c2', messages: [messageRecord('m9', { channel_id: 'c2' })] });
    render(<BookmarksPopover />);
    act(() => openBookmarks());
    expect(screen.getByRole('dialog', { name: 'Закладки' }).textContent).toContain(
      'Нет сохраненных сообщений',
    );
    expect(JSON.parse(localStorage.getItem('velmora_bookmarked_messages')!)).toEqual(['m1']);
    fireEvent.click(document.querySelector('.bookmarks-backdrop')!);
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});
