import { Rocket } from 'lucide-react';
import { useClientStore } from '../core/store';
import { rubles } from './shopItems';
import { openSubscriptionDialog, SUBSCRIPTION_PRICE_RUB } from './subscriptionController';

const CARD_PERKS = [
  'Файлы до 100 МБ вместо 8',
  'Трансляции 1080p 60 FPS (всем — 480p, за буст сервера — 720p)',
  'Эксклюзивные стикеры, аватарки и баннеры',
  'Значок «Lumeo» в профиле',
];

export function SubscriptionCard() {
  const subscribed = useClientStore((state) => state.user?.lumeo === true);
  return (
    <section className="shop-lumeo" aria-label="Lumeo-подписка">
      <h3 className="shop-lumeo-title">
        <Rocket size={20} aria-hidden="true" />
        Lumeo-подписка
      </h3>
      <p>Поддержите Velmora и получите больше возможностей:</p>
      <ul className="shop-lumeo-perks">
        {CARD_PERKS.map((perk) => (
          <li key={perk}>{perk}</li>
        ))}
      </ul>
      {subscribed ? (
        <p className="shop-owned shop-lumeo-active">Подписка активна</p>
      ) : (
        <button type="button" className="primary-button" onClick={openSubscriptionDialog}>
          {`Подробнее — ${rubles(SUBSCRIPTION_PRICE_RUB)}/мес`}
        </button>
      )}
    </section>
  );
}
