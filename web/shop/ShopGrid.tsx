import { useMemo } from 'react';
import { ShopCard } from './ShopCard';
import { buyShopItem } from './shopController';
import { shopItemKey, shopItems, type ShopItem } from './shopItems';
import { useShopStore } from './shopStore';

/** The shop's cards, with the one whose payment is being created waiting. */
export function ShopGrid({ items, className }: { items: ShopItem[]; className: string }) {
  const busyKey = useShopStore((state) => state.busyKey);
  return (
    <div className={className}>
      {items.map((item) => {
        const key = shopItemKey(item);
        return (
          <ShopCard
            key={key}
            item={item}
            busy={key === busyKey}
            onBuy={(chosen) => void buyShopItem(chosen)}
          />
        );
      })}
    </div>
  );
}

export function useShopItems(): ShopItem[] {
  const packs = useShopStore((state) => state.packs);
  const cosmetics = useShopStore((state) => state.cosmetics);
  return useMemo(() => shopItems(packs, cosmetics), [packs, cosmetics]);
}
