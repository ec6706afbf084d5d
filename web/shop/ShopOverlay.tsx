import { X } from 'lucide-react';
import { useEffect, useMemo } from 'react';
import '../assets/styles/shop.css';
import { hasImage } from '../core/api';
import { closeOverlay } from '../core/shell';
import { IconButton } from '../core/ui';
import { AllItemsPage } from './AllItemsPage';
import { cssImage, webLink } from './adLinks';
import { closeShop, openShop } from './shopController';
import { ShopGrid, useShopItems } from './ShopGrid';
import { useShopStore, type ShopPage } from './shopStore';
import { SubscriptionCard } from './SubscriptionCard';

const PAGES: { id: ShopPage; label: string }[] = [
  { id: 'featured', label: 'Рекомендуем' },
  { id: 'all', label: 'Все товары' },
];

function ShopHeader() {
  const page = useShopStore((state) => state.page);
  return (
    <header className="shop-header">
      <h2>Магазин</h2>
      <div className="shop-pages" role="group" aria-label="Разделы магазина">
        {PAGES.map((entry) => (
          <button
            key={entry.id}
            type="button"
            className={entry.id === page ? 'shop-page-button is-active' : 'shop-page-button'}
            aria-pressed={entry.id === page}
            onClick={() => useShopStore.setState({ page: entry.id })}
          >
            {entry.label}
          </button>
        ))}
      </div>
      <IconButton label="Закрыть" icon={<X aria-hidden="true" />} onClick={closeOverlay} />
    </header>
  );
}

function ShopBanner() {
  const ad = useShopStore((state) => state.ad);
  if (!ad) return null;
  const href = webLink(ad.cta_url);
  const content = (
    <>
      <span className="shop-banner-tag">Реклама</span>
      <strong className="shop-banner-title">{ad.title}</strong>
      <p className="shop-banner-body">{ad.body}</p>
      {ad.cta_label && <span className="shop-banner-cta">{ad.cta_label}</span>}
    </>
  );
  const style = hasImage(ad.image_url) ? { backgroundImage: cssImage(ad.image_url) } : undefined;
  if (!href) {
    return (
      <div className="shop-banner" style={style}>
        {content}
      </div>
    );
  }
  return (
    <a className="shop-banner" href={href} target="_blank" rel="noopener noreferrer" style={style}>
      {content}
    </a>
  );
}

function FeaturedPage() {
  const items = useShopItems();
  const featured = useMemo(() => items.filter((item) => item.featured), [items]);
  return (
    <>
      <ShopBanner />
      <SubscriptionCard />
      <h3 className="shop-section-title">Рекомендуем</h3>
      {featured.length > 0 ? (
        <ShopGrid items={featured} className="shop-grid is-mixed" />
      ) : (
        <p className="shop-empty">Подборка пока пустая — все товары открываются на вкладке «Все товары».</p>
      )}
      <button
        type="button"
        className="ghost-button shop-see-all"
        onClick={() => useShopStore.setState({ page: 'all' })}
      >
        Смотреть все товары →
      </button>
    </>
  );
}

/** The shop zone: a featured page and the whole catalogue with filters. */
export function ShopOverlay() {
  const page = useShopStore((state) => state.page);
  const purchaseError = useShopStore((state) => state.purchaseError);
  useEffect(() => {
    openShop();
    return closeShop;
  }, []);
  return (
    <section className="shop-overlay" aria-label="Магазин">
      <ShopHeader />
      <div className="shop-body">
        {purchaseError && (
          <p className="notice is-error" role="alert">
            {purchaseError}
          </p>
        )}
        {page === 'featured' ? <FeaturedPage /> : <AllItemsPage />}
        <p className="shop-hint">
          Купленные аватарки и баннеры применяются в настройках профиля, стикеры появляются в пикере чата
          сразу после оплаты.
        </p>
      </div>
    </section>
  );
}
