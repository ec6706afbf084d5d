import { create } from 'zustand';
import { registerAccountReset } from '../../core/account/accountReset';

export interface ViewedImage {
  url: string;
  name: string;
}

export const useImageViewerStore = create<{ image: ViewedImage | null }>()(() => ({ image: null }));

registerAccountReset('imageViewer', () => useImageViewerStore.setState({ image: null }));

export const openImageViewer = (image: ViewedImage): void => useImageViewerStore.setState({ image });
export const closeImageViewer = (): void => useImageViewerStore.setState({ image: null });
