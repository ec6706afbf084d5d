import '../../assets/styles/cosmetics.css';
import { Check, ShoppingBag } from 'lucide-react';
import { useEffect, useState } from 'react';
import { cosmetics } from '../api';
import type { Cosmetic, CosmeticKind } from '../api';
import { currentAccessToken } from '../auth';
import { COSMETIC_KIND_TITLES, gallerySections, type GallerySection } from './gallerySections';

export interface CosmeticsGalleryProps {
  kinds: readonly CosmeticKind[];
  onPick(item: Cosmetic): void;
  /** Without it the gallery offers no way to the shop. */
  onShop?(): void;
}

/** The catalogue, loaded once per showing; a failure leaves it empty, and an empty one draws nothing. */
function useCatalogue(): Cosmetic[] {
  const [catalogue, setCatalogue] = useState<Cosmetic[]>([]);
  useEffect(() => {
    const token = currentAccessToken();
    if (!token) return;
    let current = true;
    cosmetics(token)
      .then((items) => {
        if (current) setCatalogue(items);
      })
      .catch((error: unknown) => console.warn('[cosmetics] loading the catalogue failed', error));
    return () => {
      current = false;
    };
  }, []);
  return catalogue;
}

interface SectionProps {
  section: GallerySection;
  pickedId: string | null;
  pick(item: Cosmetic): void;
  onShop?(): void;
}

function Section({ section, pickedId, pick, onShop }: SectionProps) {
  return (
    <section className="cosmetics-section">
      <h4 className="cosmetics-title">{COSMETIC_KIND_TITLES[section.kind]}</h4>
      <div className={`cosmetics-grid is-${section.kind}`}>
        {section.owned.map((item) => (
          <button
            key={item.id}
            type="button"
            className={item.id === pickedId ? 'cosmetic-item is-picked' : 'cosmetic-item'}
            title={`Выбрать «${item.name}»`}
            onClick={() => pick(item)}
          >
            <img src={item.image_url} alt="" loading="lazy" />
            <span className="cosmetic-name">{item.name}</span>
            {item.id === pickedId && <Check className="cosmetic-check" size={16} aria-label="Выбрано" />}
          </button>
        ))}
        {section.inShop > 0 && onShop && (
          <button
            type="button"
            className="cosmetic-more"
            title={`Ещё ${section.inShop} в магазине`}
            onClick={onShop}
          >
            <ShoppingBag size={22} aria-hidden />
            <span className="cosmetic-name">Магазин</span>
          </button>
        )}
      </div>
    </section>
  );
}

/** The user's ready-made images by kind; picking one hands its image to the form above. */
export function CosmeticsGallery({ kinds, onPick, onShop }: CosmeticsGalleryProps) {
  const catalogue = useCatalogue();
  const [pickedId, setPickedId] = useState<string | null>(null);
  if (catalogue.length === 0) return null;
  const pick = (item: Cosmetic) => {
    setPickedId(item.id);
    onPick(item);
  };
  return (
    <div className="cosmetics-gallery">
      {gallerySections(catalogue, kinds).map((section) => (
        <Section key={section.kind} section={section} pickedId={pickedId} pick={pick} onShop={onShop} />
      ))}
      <p className="cosmetics-hint">
        Выбранная картинка подставится в поле выше — не забудьте нажать «Сохранить».
      </p>
    </div>
  );
}
