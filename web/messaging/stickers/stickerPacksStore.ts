import { create } from 'zustand';
import type { StickerPack } from '../../core/api';
import { registerAccountReset } from '../../core/accountScope';

// The sticker packs the service offers this account: loaded on the first opening of the sticker
// panel, and again on a later opening while still empty.

export const useStickerPacksStore = create<{ packs: StickerPack[] }>()(() => ({ packs: [] }));

export const forgetStickerPacks = (): void => useStickerPacksStore.setState({ packs: [] });

registerAccountReset('stickerPacks', forgetStickerPacks);
