import { Trophy, X } from 'lucide-react';
import '../assets/styles/shop.css';
import { closeOverlay } from '../core/shell';
import { IconButton } from '../core/ui';
import { StarField } from './StarField';

const STAR_COUNT = 24;

/** The quests zone: only a promise for now, with the way back. */
export function QuestsOverlay() {
  return (
    <section className="quests-overlay" aria-label="Задания">
      <StarField count={STAR_COUNT} className="quests-sky" />
      <div className="quests-ring is-outer" aria-hidden="true" />
      <div className="quests-ring is-inner" aria-hidden="true" />
      <IconButton
        className="quests-close"
        label="Закрыть"
        icon={<X size={18} aria-hidden />}
        onClick={closeOverlay}
      />
      <div className="quests-centre">
        <Trophy className="quests-badge" size={48} aria-hidden="true" />
        <h2>Задания скоро</h2>
        <p>
          Здесь появятся задания от партнёров: посмотреть стрим, попробовать игру, вступить в сервер — и
          получить награду. Всё по желанию, без навязчивости.
        </p>
        <span className="quests-soon-pill">Уже готовим</span>
      </div>
    </section>
  );
}
