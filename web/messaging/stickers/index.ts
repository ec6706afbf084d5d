export { recentStickers, stickerContent } from './stickerChoice';
export { buyStickerPack, loadStickerPacksIfEmpty, reloadStickerPacks } from './stickerController';
export { forgetStickerPacks, useStickerPacksStore } from './stickerPacksStore';
export { StickerPicker } from './StickerPicker';
