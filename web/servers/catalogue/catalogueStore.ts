import type { DiscoverEntry } from '../../core/api';
import { createAccountStore } from '../../core/accountScope';

export const CATALOGUE_TABS = [
  { id: 'recommended', label: 'Рекомендованные' },
  { id: 'popular', label: 'Популярные' },
  { id: 'all', label: 'Все' },
] as const;

export type CatalogueTab = (typeof CATALOGUE_TABS)[number]['id'];

export type CatalogueListing =
  | { status: 'loading' }
  | { status: 'failed'; error: string }
  | { status: 'loaded'; entries: DiscoverEntry[] };

export interface CatalogueState {
  tab: CatalogueTab;
  query: string;
  listing: CatalogueListing;
  /** Cards whose join is running. */
  joiningIds: string[];
  joinError: string | null;
}

export const initialCatalogueState: CatalogueState = {
  tab: 'recommended',
  query: '',
  listing: { status: 'loading' },
  joiningIds: [],
  joinError: null,
};

export const useCatalogueStore = createAccountStore<CatalogueState>('catalogue', () => initialCatalogueState);
