import '../../assets/styles/screen.css';
import { AppWindow, Monitor, RefreshCw, X } from 'lucide-react';
import { useState } from 'react';
import type { CaptureSource } from '../../core/host';
import { useClientStore } from '../../core/store';
import { IconButton } from '../../core/ui';
import { ModalBackdrop } from '../../core/ui';
import type { SourceChoice } from '../engine';
import { choiceOf, isSelectable, sameSource, useSourceListing, type SourceKind } from './captureSources';
import { ScreenSettingsFields } from './ScreenSettingsFields';
import { shareFromPicker } from './screenShare';
import { closeScreenPicker, screenSettings, useScreenStore } from './screenStore';

const TABS: [SourceKind, string, typeof Monitor][] = [
  ['screen', ' Экраны', Monitor],
  ['window', ' Окна', AppWindow],
];

const PICKER_QUALITIES = ['auto', '480p', '720p', '1080p'] as const;

function SourceTile({
  source,
  selected,
  onSelect,
}: {
  source: CaptureSource;
  selected: boolean;
  onSelect(choice: SourceChoice): void;
}) {
  const selectable = isSelectable(source);
  const Icon = source.kind === 'screen' ? Monitor : AppWindow;
  return (
    <button
      type="button"
      className={selected ? 'screen-picker-tile is-selected' : 'screen-picker-tile'}
      aria-pressed={selected}
      disabled={!selectable}
      title={selectable ? source.title : 'Выбор дополнительного монитора появится позже'}
      onClick={() => onSelect(choiceOf(source))}
    >
      {source.thumbnail ? (
        <img className="screen-picker-thumb" src={source.thumbnail} alt="" />
      ) : (
        <Icon className="screen-picker-thumb" size={40} aria-hidden />
      )}
      {source.kind === 'window' && source.app_name && <strong>{source.app_name}</strong>}
      <span className="screen-picker-title">{source.title}</span>
    </button>
  );
}

function SourceGrid({
  listing,
  kind,
  selected,
  onSelect,
}: ReturnType<typeof useSourceListing> & { kind: SourceKind; onSelect(choice: SourceChoice): void }) {
  if (listing.loading) return <p className="screen-picker-note">Собираю превью источников…</p>;
  const shown = listing.sources.filter((source) => source.kind === kind);
  if (shown.length === 0) {
    return <p className="screen-picker-note">{listing.error ?? 'Нет доступных источников.'}</p>;
  }
  return (
    <div className="screen-picker-grid">
      {shown.map((source) => (
        <SourceTile
          key={`${source.kind}:${source.id}`}
          source={source}
          selected={sameSource(selected, source)}
          onSelect={onSelect}
        />
      ))}
    </div>
  );
}

function PickerTabs({ kind, onChange }: { kind: SourceKind; onChange(kind: SourceKind): void }) {
  return (
    <div className="screen-picker-tabs" role="tablist">
      {TABS.map(([tab, label, Icon]) => (
        <button
          key={tab}
          type="button"
          role="tab"
          aria-selected={tab === kind}
          className={tab === kind ? 'is-active' : undefined}
          onClick={() => onChange(tab)}
        >
          <Icon size={14} aria-hidden />
          {label}
        </button>
      ))}
    </div>
  );
}

function ScreenPicker() {
  const sources = useSourceListing();
  const [kind, setKind] = useState<SourceKind>('screen');
  const lumeo = useClientStore((state) => state.user?.lumeo ?? false);
  const chosen = sources.selected;
  return (
    <ModalBackdrop onClose={closeScreenPicker}>
      <section
        className="modal welcome-dialog screen-picker"
        role="dialog"
        aria-modal="true"
        aria-label="Демонстрация экрана"
      >
        <header className="modal-header">
          <h2>Демонстрация экрана</h2>
          <IconButton label="Закрыть" icon={<X size={18} aria-hidden />} onClick={closeScreenPicker} />
        </header>
        <div className="screen-picker-bar">
          <PickerTabs kind={kind} onChange={setKind} />
          <button type="button" className="ghost-button" onClick={sources.refresh}>
            <RefreshCw size={14} aria-hidden /> Обновить список
          </button>
        </div>
        <SourceGrid {...sources} kind={kind} onSelect={sources.select} />
        <div className="screen-picker-settings">
          <ScreenSettingsFields
            qualities={PICKER_QUALITIES}
            qualityHint={
              lumeo ? null : 'До 480p — всем, 720p — за буст сервера, 1080p — с «Lumeo-подпиской».'
            }
            fpsLabel="FPS"
            fpsText={String}
            audioLabel="Звук системы"
          />
        </div>
        <button
          type="button"
          className="primary-button"
          disabled={!chosen}
          onClick={() => chosen && void shareFromPicker(chosen, screenSettings())}
        >
          Начать показ
        </button>
      </section>
    </ModalBackdrop>
  );
}

/** Opened by the screen button on the native capture path. */
export function ScreenPickerDialog() {
  const open = useScreenStore((state) => state.pickerOpen);
  return open ? <ScreenPicker /> : null;
}
