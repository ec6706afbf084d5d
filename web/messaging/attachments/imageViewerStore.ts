import { create } from 'zustand';
import { registerAccountReset } from '../../core/accountScope';

export interface ViewedImage {
  url: string;
  name: string;
}

export const useImageViewerStore = create<{ image: ViewedImage | null }>()(() => ({ image: null }));

export const openImageViewer = (image: ViewedImage): void => useImageViewerStore.setState({ image });
export const closeImageViewer = (): void => useImageViewerStore.setState({ image: null });

registerAccountReset('imageViewer', closeImageViewer);
