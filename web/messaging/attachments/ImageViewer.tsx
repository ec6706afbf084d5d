import { X } from 'lucide-react';
import { useEffect } from 'react';
import { IconButton } from '../../core/ui';
import { closeImageViewer, type ViewedImage } from './imageViewerStore';

/** The image over the whole window, scaled down to fit; a click beside it or Escape closes it. */
export function ImageViewer({ image }: { image: ViewedImage }) {
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') closeImageViewer();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);
  return (
    <div className="gallery-backdrop" onClick={closeImageViewer}>
      <figure className="gallery-viewer" onClick={(event) => event.stopPropagation()}>
        <IconButton label="Закрыть" icon={<X size={18} aria-hidden />} onClick={closeImageViewer} />
        <img src={image.url} alt={image.name} />
        <figcaption>{image.name}</figcaption>
      </figure>
    </div>
  );
}
