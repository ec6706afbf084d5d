import { Compass, X } from 'lucide-react';
import { useEffect } from 'react';
import '../../assets/styles/channels.css';
import { closeOverlay } from '../../core/shell';
import { CatalogueCard } from './CatalogueCard';
import {
  chooseCatalogueTab,
  closeCatalogue,
  enterCatalogueServer,
  openCatalogue,
  searchCatalogue,
} from './catalogueController';
import { CATALOGUE_TABS, useCatalogueStore } from './catalogueStore';
import { IconButton } from '../../core/ui';

const EMPTY_SEARCH = 'Ничего не нашлось — попробуйте другой запрос.';
const EMPTY_TAB = 'Здесь пока пусто. Публичные серверы появятся в каталоге, как только владельцы их откроют.';

function CatalogueListingView() {
  const { listing, query, joiningIds } = useCatalogueStore();
  if (listing.status === 'loading') return <p className="catalogue-state">Загружаем…</p>;
  if (listing.status === 'failed')
    return (
      <p className="notice is-error" role="alert">
        {listing.error}
      </p>
    );
  if (listing.entries.length === 0) {
    return <p className="catalogue-state">{query.trim() !== '' ? EMPTY_SEARCH : EMPTY_TAB}</p>;
  }
  return (
    <div className="catalogue-grid">
      {listing.entries.map((entry) => (
        <CatalogueCard
          key={entry.id}
          entry={entry}
          joining={joiningIds.includes(entry.id)}
          onEnter={() => void enterCatalogueServer(entry)}
        />
      ))}
    </div>
  );
}

/** "Обзор серверов": public servers by tab, searched by name. */
export function CatalogueOverlay() {
  const { tab, query, joinError } = useCatalogueStore();
  useEffect(() => {
    openCatalogue();
    return closeCatalogue;
  }, []);
  return (
    <section className="catalogue-overlay" aria-label="Обзор серверов">
      <header className="catalogue-header">
        <Compass aria-hidden="true" />
        <h2>Обзор серверов</h2>
        <input
          type="search"
          className="catalogue-search"
          value={query}
          placeholder="Найти сервер по названию"
          aria-label="Найти сервер по названию"
          onChange={(event) => searchCatalogue(event.target.value)}
        />
        <IconButton label="Закрыть" icon={<X aria-hidden="true" />} onClick={closeOverlay} />
      </header>
      <div className="catalogue-tabs" role="tablist">
        {CATALOGUE_TABS.map((candidate) => (
          <button
            key={candidate.id}
            type="button"
            role="tab"
            aria-selected={candidate.id === tab}
            className={candidate.id === tab ? 'catalogue-tab is-active' : 'catalogue-tab'}
            onClick={() => chooseCatalogueTab(candidate.id)}
          >
            {candidate.label}
          </button>
        ))}
      </div>
      {joinError && (
        <p className="notice is-error" role="alert">
          {joinError}
        </p>
      )}
      <CatalogueListingView />
    </section>
  );
}
