import { X } from 'lucide-react';
import { useEffect } from 'react';
import '../assets/styles/shop.css';
import { hasImage } from '../core/api';
import { webLink } from './adLinks';
import { closeHomeAd, enterHomeAd, leaveHomeAd, useHomeAdStore } from './homeAdController';

/** The advertisement under the home zone, asked for each time the zone is entered. */
export function HomeAdBlock() {
  const ad = useHomeAdStore((state) => state.ad);
  useEffect(() => {
    void enterHomeAd();
    return leaveHomeAd;
  }, []);
  if (!ad) return null;
  const href = ad.cta_label ? webLink(ad.cta_url) : null;
  return (
    <aside className={`client-ad is-${ad.format}`} aria-label="Рекламный блок">
      <span className="client-ad-tag">Реклама</span>
      <button
        type="button"
        className="icon-button client-ad-close"
        title="Скрыть на 6 часов"
        aria-label="Скрыть на 6 часов"
        onClick={() => closeHomeAd()}
      >
        <X size={16} aria-hidden="true" />
      </button>
      {hasImage(ad.image_url) && <img className="client-ad-image" src={ad.image_url} alt="" />}
      <strong className="client-ad-title">{ad.title}</strong>
      <p className="client-ad-body">{ad.body}</p>
      {href && (
        <a className="client-ad-cta" href={href} target="_blank" rel="noopener noreferrer">
          {ad.cta_label}
        </a>
      )}
    </aside>
  );
}
