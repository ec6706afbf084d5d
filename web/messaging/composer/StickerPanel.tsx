import { useEffect, useState } from 'react';
import { recentStickerIds } from '../pickers';
import { recentStickers } from '../stickers';
import { sendSticker } from './sendSticker';
import { buyStickerPack, loadStickerPacksIfEmpty } from '../stickers';
import { useStickerPacksStore } from '../stickers';
import { StickerPicker } from '../stickers';
import { ComposerPopover } from './ComposerPopover';

/** The composer's sticker panel: opening it loads the packs while none are loaded. */
export function StickerPanel() {
  const packs = useStickerPacksStore((state) => state.packs);
  const [recentIds] = useState(recentStickerIds);
  useEffect(() => void loadStickerPacksIfEmpty(), []);
  return (
    <ComposerPopover kind="sticker" label="Стикеры">
      <StickerPicker
        packs={packs}
        recent={recentStickers(recentIds, packs)}
        onPick={(sticker) => void sendSticker(sticker)}
        onBuy={(packId) => void buyStickerPack(packId)}
      />
    </ComposerPopover>
  );
}
