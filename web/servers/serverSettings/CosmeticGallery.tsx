import type { Cosmetic } from '../../core/api';

export interface CosmeticGalleryProps {
  items: Cosmetic[];
  selectedUrl: string;
  onPick(imageUrl: string): void;
}

export function CosmeticGallery({ items, selectedUrl, onPick }: CosmeticGalleryProps) {
  return (
    <div className="cosmetic-gallery">
      {items.map((item) => (
        <button
          key={item.id}
          type="button"
          className={item.image_url === selectedUrl ? 'cosmetic-choice is-active' : 'cosmetic-choice'}
          title={item.name}
          aria-label={item.name}
          onClick={() => onPick(item.image_url)}
        >
          <img src={item.image_url} alt="" />
        </button>
      ))}
    </div>
  );
}
