import { useMemo } from 'react';
import { ShopGrid, useShopItems } from './ShopGrid';
import {
  matchesFilters,
  PRICE_FILTERS,
  SHOP_CATEGORIES,
  type CategoryChoice,
  type PriceFilter,
} from './shopItems';
import { useShopStore } from './shopStore';

const CATEGORY_CHIPS: { id: CategoryChoice; label: string }[] = [
  { id: 'all', label: 'Все' },
  ...SHOP_CATEGORIES,
];

function ShopFilters() {
  const { category, price, search } = useShopStore();
  return (
    <div className="shop-filters">
      <input
        type="search"
        className="shop-search"
        value={search}
        placeholder="Поиск по названию"
        aria-label="Поиск по названию"
        onChange={(event) => useShopStore.setState({ search: event.target.value })}
      />
      <div className="shop-chips" role="group" aria-label="Категория">
        {CATEGORY_CHIPS.map((chip) => (
          <button
            key={chip.id}
            type="button"
            className={chip.id === category ? 'shop-chip is-active' : 'shop-chip'}
            aria-pressed={chip.id === category}
            onClick={() => useShopStore.setState({ category: chip.id })}
          >
            {chip.label}
          </button>
        ))}
      </div>
      <label className="shop-price-filter">
        Цена
        <select
          value={price}
          onChange={(event) => useShopStore.setState({ price: event.target.value as PriceFilter })}
        >
          {PRICE_FILTERS.map((filter) => (
            <option key={filter.id} value={filter.id}>
              {filter.label}
            </option>
          ))}
        </select>
      </label>
    </div>
  );
}

export function AllItemsPage() {
  const items = useShopItems();
  const { category, price, search } = useShopStore();
  const matching = useMemo(
    () => items.filter((item) => matchesFilters(item, { category, price, search })),
    [items, category, price, search],
  );
  return (
    <>
      <ShopFilters />
      {matching.length > 0 ? (
        <ShopGrid items={matching} className="shop-grid" />
      ) : (
        <p className="shop-empty">Ничего не нашлось — попробуйте снять фильтры.</p>
      )}
    </>
  );
}
