import { Clock, Sticker as StickerIcon } from 'lucide-react';
import { useRef, useState } from 'react';
import type { Sticker, StickerPack } from '../../core/api';
import { purchaseKey } from '../../core/payments';
import { usePending } from '../../core/pendingActions';
import {
  isPaidUnowned,
  packTabImage,
  RECENT_TAB,
  shownTab,
  stickerTabs,
  type PackSticker,
} from './stickerChoice';

export interface StickerPickerProps {
  packs: readonly StickerPack[];
  /** Recent stickers found among the packs, newest first. */
  recent: readonly PackSticker[];
  onPick(sticker: Sticker): void;
  onBuy(packId: string): void;
}

const RECENT_TITLE = 'Часто используемые';

function StickerGrid({
  stickers,
  onPick,
}: {
  stickers: readonly PackSticker[];
  onPick(sticker: Sticker): void;
}) {
  return (
    <div className="sticker-grid">
      {stickers.map(({ sticker, pack }) => (
        <button
          key={sticker.id}
          type="button"
          className="sticker-item"
          title={sticker.name}
          disabled={!pack.owned}
          onClick={() => onPick(sticker)}
        >
          <img src={sticker.image_url} alt={sticker.name} loading="lazy" decoding="async" />
        </button>
      ))}
    </div>
  );
}

function PackTab({ pack, selected, onSelect }: { pack: StickerPack; selected: boolean; onSelect(): void }) {
  const image = packTabImage(pack);
  return (
    <button
      type="button"
      role="tab"
      aria-selected={selected}
      className={selected ? 'sticker-tab is-active' : 'sticker-tab'}
      title={pack.name}
      aria-label={pack.name}
      onClick={onSelect}
    >
      {image ? (
        <img src={image} alt="" loading="lazy" decoding="async" />
      ) : (
        <StickerIcon size={20} aria-hidden />
      )}
    </button>
  );
}

function PackPage({
  pack,
  onPick,
  onBuy,
}: { pack: StickerPack } & Pick<StickerPickerProps, 'onPick' | 'onBuy'>) {
  const price = pack.price_rub;
  const buying = usePending(purchaseKey('sticker_pack', pack.id));
  return (
    <>
      <header className="sticker-pack-header">
        <h3>{pack.name}</h3>
        {isPaidUnowned(pack) && (
          <button
            type="button"
            className="sticker-buy"
            title={`Купить пак за ${price} ₽ через ЮMoney`}
            disabled={buying}
            aria-busy={buying}
            onClick={() => onBuy(pack.id)}
          >
            Купить · {price} ₽
          </button>
        )}
      </header>
      <StickerGrid stickers={pack.stickers.map((sticker) => ({ sticker, pack }))} onPick={onPick} />
    </>
  );
}

export function StickerPicker({ packs, recent, onPick, onBuy }: StickerPickerProps) {
  const [chosen, setChosen] = useState<string | null>(null);
  const page = useRef<HTMLDivElement>(null);
  if (packs.length === 0) {
    return (
      <div className="sticker-picker">
        <p className="sticker-empty">
          <StickerIcon size={32} aria-hidden />
          Стикеров пока нет
        </p>
      </div>
    );
  }
  const tab = shownTab(chosen, stickerTabs(recent.length > 0, packs));
  const choose = (key: string) => {
    setChosen(key);
    page.current?.scrollTo?.({ top: 0 });
  };
  const pack = packs.find((candidate) => candidate.id === tab);
  return (
    <div className="sticker-picker">
      <div className="sticker-tabs" role="tablist" aria-label="Папки стикеров" aria-orientation="vertical">
        {recent.length > 0 && (
          <button
            type="button"
            role="tab"
            aria-selected={tab === RECENT_TAB}
            className={tab === RECENT_TAB ? 'sticker-tab is-active' : 'sticker-tab'}
            title={RECENT_TITLE}
            aria-label={RECENT_TITLE}
            onClick={() => choose(RECENT_TAB)}
          >
            <Clock size={20} aria-hidden />
          </button>
        )}
        {packs.map((candidate) => (
          <PackTab
            key={candidate.id}
            pack={candidate}
            selected={candidate.id === tab}
            onSelect={() => choose(candidate.id)}
          />
        ))}
      </div>
      <div className="sticker-page" ref={page} role="tabpanel">
        {pack ? (
          <PackPage pack={pack} onPick={onPick} onBuy={onBuy} />
        ) : (
          <>
            <header className="sticker-pack-header">
              <h3>{RECENT_TITLE}</h3>
            </header>
            <StickerGrid stickers={recent} onPick={onPick} />
          </>
        )}
      </div>
    </div>
  );
}
