import { FileUp, MonitorPlay, Rocket, Sparkles, X } from 'lucide-react';
import type { ReactNode } from 'react';
import '../assets/styles/shop.css';
import { useClientStore } from '../core/store';
import { IconButton } from '../core/ui';
import { ModalBackdrop } from '../core/ui';
import { rubles } from './shopItems';
import { StarField } from './StarField';
import {
  buySubscription,
  closeSubscriptionDialog,
  showShopFromSubscription,
  SUBSCRIPTION_PRICE_RUB,
} from './subscriptionController';
import { useSubscriptionDialogStore } from './subscriptionStore';

const STAR_COUNT = 40;
/** Each perk appears this long after the one before it. */
const PERK_STEP_MS = 90;

const PERKS: { icon: ReactNode; title: string; text: string }[] = [
  {
    icon: <FileUp aria-hidden="true" />,
    title: 'Файлы до 100 МБ',
    text: 'Вместо 8 МБ — записи, архивы и длинные ролики уходят целиком.',
  },
  {
    icon: <MonitorPlay aria-hidden="true" />,
    title: 'Трансляции 1080p 60 FPS',
    text: 'Без подписки — 480p, за буст сервера — 720p. С Lumeo картинка вчетверо чётче.',
  },
  {
    icon: <Sparkles aria-hidden="true" />,
    title: 'Эксклюзивная косметика',
    text: 'Анимированные аватарки, рамки, баннеры и золотые стикеры только для подписчиков.',
  },
  {
    icon: <Rocket aria-hidden="true" />,
    title: 'Значок «Lumeo»',
    text: 'Ракета рядом с ником в профиле и в списке участников.',
  },
];

function Decoration() {
  return (
    <>
      <StarField count={STAR_COUNT} className="lumeo-sky" />
      <div className="lumeo-planet" aria-hidden="true" />
      <div className="lumeo-ring" aria-hidden="true" />
      <div className="lumeo-orbit-dot" aria-hidden="true" />
    </>
  );
}

function Footer() {
  const subscribed = useClientStore((state) => state.user?.lumeo === true);
  const busy = useSubscriptionDialogStore((state) => state.busy);
  return (
    <footer className="lumeo-footer">
      {subscribed ? (
        <p className="lumeo-active">Подписка активна — спасибо за поддержку!</p>
      ) : (
        <>
          <p className="lumeo-price">
            <strong>{rubles(SUBSCRIPTION_PRICE_RUB)}</strong>
            <span>в месяц · 30 дней, продление вручную</span>
          </p>
          <button
            type="button"
            className="primary-button"
            disabled={busy}
            onClick={() => void buySubscription()}
          >
            {busy ? 'Открываем оплату…' : 'Оформить подписку'}
          </button>
        </>
      )}
      <button type="button" className="ghost-button" onClick={showShopFromSubscription}>
        Смотреть магазин
      </button>
    </footer>
  );
}

function Dialog() {
  const error = useSubscriptionDialogStore((state) => state.error);
  return (
    <ModalBackdrop className="gallery-backdrop" onClose={closeSubscriptionDialog}>
      <section className="lumeo-dialog" role="dialog" aria-modal="true" aria-label="Lumeo-подписка">
        <Decoration />
        <IconButton
          className="dialog-close"
          label="Закрыть"
          icon={<X size={18} aria-hidden />}
          onClick={closeSubscriptionDialog}
        />
        <header className="lumeo-hero">
          <Rocket className="lumeo-hero-icon" aria-hidden="true" />
          <h2>Lumeo-подписка</h2>
          <p>Поддержите Velmora и получите больше возможностей каждый месяц.</p>
        </header>
        <div className="lumeo-perks">
          {PERKS.map((perk, index) => (
            <article
              key={perk.title}
              className="lumeo-perk"
              style={{ animationDelay: `${index * PERK_STEP_MS}ms` }}
            >
              {perk.icon}
              <h3>{perk.title}</h3>
              <p>{perk.text}</p>
            </article>
          ))}
        </div>
        {error && (
          <p className="notice is-error" role="alert">
            {error}
          </p>
        )}
        <Footer />
      </section>
    </ModalBackdrop>
  );
}

/** The subscription dialog, drawn while it is open; each opening gets a new sky. */
export function SubscriptionDialog() {
  const open = useSubscriptionDialogStore((state) => state.open);
  return open ? <Dialog /> : null;
}
