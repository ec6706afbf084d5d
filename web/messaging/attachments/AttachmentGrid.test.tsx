import { fireEvent, render, screen } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { DisplayAttachment } from './attachmentRecords';
import { AttachmentGrid } from './AttachmentGrid';
import { ImageViewerLayer } from './ImageViewerLayer';
import { AttachmentTray } from './AttachmentTray';
import { closeImageViewer, useImageViewerStore } from './imageViewerStore';
import { usePendingAttachmentsStore } from './pendingAttachmentsStore';

// Rendering loads the pickers and the icon set; a loaded machine needs headroom.
vi.setConfig({ testTimeout: 20_000 });

const shown = (id: string, type: string, spoiler: boolean): DisplayAttachment => ({
  id,
  name: `${id}.bin`,
  size: 1_572_864,
  type,
  url: `https://cdn.test/${id}`,
  spoiler,
});

beforeEach(() => closeImageViewer());

describe('attachment grid', () => {
  it('a spoiler image takes one click to uncover and another to open the viewer, which a backdrop click closes', async () => {
    render(
      <>
        <AttachmentGrid attachments={[shown('cat', 'image/png', true)]} />
        <ImageViewerLayer />
      </>,
    );
    const tile = screen.getByRole('button', { name: /cat\.bin/ });
    expect(tile.className).toBe('attachment-image is-spoiler');
    expect(tile.textContent).toContain('Спойлер');
    fireEvent.click(tile);
    expect(tile.className).toBe('attachment-image');
    expect(useImageViewerStore.getState().image).toBeNull();
    fireEvent.click(tile);
    const figure = await screen.findByRole('figure', {}, { timeout: 10_000 });
    expect(figure.querySelector('img')?.getAttribute('src')).toBe('https://cdn.test/cat');
    expect(figure.textContent).toContain('cat.bin');
    fireEvent.click(figure);
    expect(useImageViewerStore.getState().image).not.toBeNull();
    fireEvent.click(document.querySelector('.gallery-backdrop')!);
    expect(useImageViewerStore.getState().image).toBeNull();
  });

  it('a spoiler file reads "Спойлер-файл" and stays a download link; sizes follow the byte rule', () => {
    render(<AttachmentGrid attachments={[shown('doc', 'application/pdf', true)]} />);
    const link = screen.getByRole('link');
    expect(link.className).toBe('attachment-file is-spoiler');
    expect(link.getAttribute('download')).toBe('doc.bin');
    expect(link.getAttribute('href')).toBe('https://cdn.test/doc');
    expect(link.textContent).toBe('Спойлер-файл1.5 MB');
  });

  it('a spoiler video has no controls and an audio no player until "Спойлер" is pressed', () => {
    render(
      <AttachmentGrid attachments={[shown('clip', 'video/webm', true), shown('song', 'audio/ogg', true)]} />,
    );
    const video = document.querySelector('video')!;
    expect(video.controls).toBe(false);
    expect(video.getAttribute('preload')).toBe('metadata');
    expect(document.querySelector('audio')).toBeNull();
    screen.getAllByRole('button', { name: 'Спойлер' }).forEach((button) => fireEvent.click(button));
    expect(video.controls).toBe(true);
    expect(document.querySelector('audio')?.controls).toBe(true);
    expect(document.querySelector('.is-spoiler')).toBeNull();
  });

  it('shows nothing without attachments', () => {
    const { container } = render(<AttachmentGrid attachments={[]} />);
    expect(container.innerHTML).toBe('');
  });
});

describe('attachment tray', () => {
  it('flips the spoiler mark of one chip', () => {
    usePendingAttachmentsStore.setState({
      pending: [
        { ...shown('a', 'image/png', false), url: 'blob:a', uploadedUrl: null, uploadError: null },
        { ...shown('b', 'text/plain', false), uploadedUrl: null, uploadError: 'слишком большой' },
      ],
    });
    render(<AttachmentTray />);
    const [first] = screen.getAllByRole('button', { name: 'Пометить как спойлер' });
    fireEvent.click(first!);
    expect(usePendingAttachmentsStore.getState().pending.map((entry) => entry.spoiler)).toEqual([
      true,
      false,
    ]);
    expect(screen.getByRole('button', { name: 'Убрать спойлер' }).className).toContain('is-active');
    const chips = document.querySelectorAll('.attachment-chip');
    expect(chips[0]!.className).toBe('attachment-chip is-uploading');
    expect(chips[1]!.className).toBe('attachment-chip is-failed');
    expect(chips[1]!.getAttribute('title')).toBe('слишком большой');
  });
});
