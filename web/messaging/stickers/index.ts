export { recentStickers, stickerContent } from './stickerChoice';
export { buyStickerPack, loadStickerPacksIfEmpty } from './stickerController';
export { forgetStickerPacks, useStickerPacksStore } from './stickerPacksStore';
export { StickerPicker } from './StickerPicker';
