import { lazy, Suspense } from 'react';
import { useImageViewerStore } from './imageViewerStore';

const ImageViewer = lazy(() => import('./ImageViewer').then((module) => ({ default: module.ImageViewer })));

/** The image viewer while an image is open; its code loads on the first opening. */
export function ImageViewerLayer() {
  const image = useImageViewerStore((state) => state.image);
  if (!image) return null;
  return (
    <Suspense fallback={null}>
      <ImageViewer image={image} />
    </Suspense>
  );
}
