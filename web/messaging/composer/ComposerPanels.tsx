import { lazy, Suspense } from 'react';
import type { ComposerPanel } from './composerStore';

// The panels load on their first opening, so their tables and pictures stay out of start-up.
const EmojiPanel = lazy(() => import('./EmojiPanel').then((module) => ({ default: module.EmojiPanel })));
const StickerPanel = lazy(() =>
  import('./StickerPanel').then((module) => ({ default: module.StickerPanel })),
);

/** The open panel of the composer, if any. */
export function ComposerPanels({ panel }: { panel: ComposerPanel }) {
  if (panel === null) return null;
  return <Suspense fallback={null}>{panel === 'emoji' ? <EmojiPanel /> : <StickerPanel />}</Suspense>;
}
