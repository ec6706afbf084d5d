import { BadgeCheck, Fuel } from 'lucide-react';
import type { DiscoverEntry } from '../../core/api';
import { avatarInitial } from '../../core/ui';
import { countWithPlural, MEMBER_FORMS } from '../../core/text';

export interface CatalogueCardProps {
  entry: DiscoverEntry;
  joining: boolean;
  onEnter(): void;
}

function buttonText(entry: DiscoverEntry, joining: boolean): string {
  if (entry.joined) return 'Открыть';
  return joining ? 'Вступаем…' : 'Вступить';
}

/** The whole card is one control, so Enter and Space work on it as on its button. */
export function CatalogueCard({ entry, joining, onEnter }: CatalogueCardProps) {
  const enter = () => {
    if (!joining) onEnter();
  };
  return (
    <article
      className="catalogue-card"
      role="button"
      tabIndex={0}
      aria-disabled={joining}
      title={entry.joined ? 'Открыть сервер' : 'Вступить на сервер'}
      onClick={enter}
      onKeyDown={(event) => {
        if (event.key !== 'Enter' && event.key !== ' ') return;
        event.preventDefault();
        enter();
      }}
    >
      <div
        className="catalogue-banner"
        style={entry.banner_url ? { backgroundImage: `url(${JSON.stringify(entry.banner_url)})` } : undefined}
      >
        {entry.featured && <span className="catalogue-featured">Рекомендуем</span>}
      </div>
      <div className="catalogue-icon">
        {entry.icon_url ? <img src={entry.icon_url} alt="" /> : avatarInitial(entry.name)}
      </div>
      <h3>
        {entry.name}
        {entry.verified && <BadgeCheck className="verified-badge" aria-label="Верифицированный сервер" />}
      </h3>
      <p className="catalogue-description">{entry.description || 'Без описания'}</p>
      <div className="catalogue-meta">
        <span>{countWithPlural(entry.member_count, MEMBER_FORMS)}</span>
        {entry.fuel_units > 0 && (
          <span className="catalogue-fuel" title="Сервер заправлен топливом">
            <Fuel size={14} aria-hidden="true" />
            {entry.fuel_units}
          </span>
        )}
        {entry.category && <span className="catalogue-category">{entry.category}</span>}
      </div>
      <button type="button" className="primary-button" disabled={joining} tabIndex={-1}>
        {buttonText(entry, joining)}
      </button>
    </article>
  );
}
