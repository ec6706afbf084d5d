import { BadgeCheck, Rocket, ShoppingCart } from 'lucide-react';
import { openSubscriptionDialog } from './subscriptionController';
import { cardAction, categoryLabel, priceTag, type ShopItem } from './shopItems';

function Preview({ item }: { item: ShopItem }) {
  if (item.category === 'sticker_pack') {
    return (
      <div className="shop-pack-preview">
        {item.images.map((url, index) => (
          <img key={index} src={url} alt={item.name} loading="lazy" />
        ))}
      </div>
    );
  }
  const image = item.images[0];
  if (!image) return null;
  if (item.category === 'frame') {
    return (
      <div className="shop-frame-preview">
        <img src={image} alt={item.name} loading="lazy" />
      </div>
    );
  }
  const className = item.category === 'banner' ? 'shop-banner-img' : 'shop-avatar-img';
  return <img className={className} src={image} alt={item.name} loading="lazy" />;
}

const PRICE_CLASSES = {
  lumeo: 'shop-card-price is-lumeo',
  free: 'shop-card-price is-free',
  paid: 'shop-card-price',
};

function CardAction({ item, busy, onBuy }: ShopCardProps) {
  const action = cardAction(item);
  switch (action.kind) {
    case 'inSubscription':
      return (
        <span className="shop-owned">
          <Rocket size={16} aria-hidden="true" />В подписке
        </span>
      );
    case 'subscriptionLock':
      return (
        <button type="button" className="shop-lumeo-lock" onClick={openSubscriptionDialog}>
          Только с Lumeo
        </button>
      );
    case 'owned':
      return (
        <span className="shop-owned">
          <BadgeCheck size={16} aria-hidden="true" />
          {action.text}
        </span>
      );
    case 'buy':
      return (
        <button type="button" className="shop-buy" disabled={busy} onClick={() => onBuy(item)}>
          <ShoppingCart size={16} aria-hidden="true" />
          {busy ? '…' : action.text}
        </button>
      );
  }
}

export interface ShopCardProps {
  item: ShopItem;
  /** This card's payment is being created. */
  busy: boolean;
  onBuy(item: ShopItem): void;
}

export function ShopCard(props: ShopCardProps) {
  const { item } = props;
  const price = priceTag(item);
  return (
    <article className={`shop-card is-${item.category}`} aria-label={item.name}>
      <Preview item={item} />
      <h4 className="shop-card-name">{item.name}</h4>
      <span className="shop-card-kind">{categoryLabel(item.category)}</span>
      <span className={PRICE_CLASSES[price.kind]}>{price.text}</span>
      {item.description && <p className="shop-card-description">{item.description}</p>}
      <div className="shop-card-action">
        <CardAction {...props} />
      </div>
    </article>
  );
}
