import { X } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import '../../assets/styles/settings.css';
import { ErrorBanner } from '../notices';
import { closeOverlay } from '../shell';
import { useModalFocus, wrapTab } from '../ui';
import {
  SETTINGS_TAB_LABELS,
  SETTINGS_TABS,
  type SettingsTab,
  type SettingsTabContents,
} from './settingsTabs';

function useEscapeCloses(): void {
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key === 'Escape' && !event.defaultPrevented) closeOverlay();
    };
    window.addEventListener('keydown', onKeyDown);
    return () => window.removeEventListener('keydown', onKeyDown);
  }, []);
}

function TabNav({ active, choose }: { active: SettingsTab; choose(tab: SettingsTab): void }) {
  return (
    <nav className="settings-overlay-nav" aria-label="Разделы настроек">
      <p className="eyebrow">Настройки</p>
      {SETTINGS_TABS.map((tab) => (
        <button
          key={tab}
          type="button"
          className={tab === active ? 'settings-tab is-active' : 'settings-tab'}
          aria-current={tab === active ? 'page' : undefined}
          onClick={() => choose(tab)}
        >
          {SETTINGS_TAB_LABELS[tab]}
        </button>
      ))}
    </nav>
  );
}

/**
 * The zone "settings". The open tab lives in the overlay itself, so every opening starts on the
 * account tab and nothing typed in its forms outlives a close.
 */
export function SettingsOverlay({ contents }: { contents: SettingsTabContents }) {
  const [tab, setTab] = useState<SettingsTab>('account');
  const backdrop = useRef<HTMLDivElement>(null);
  useEscapeCloses();
  useModalFocus(backdrop);
  return (
    <div
      ref={backdrop}
      className="settings-overlay-backdrop"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) closeOverlay();
      }}
      onKeyDown={wrapTab}
    >
      <section className="settings-overlay" aria-label="Настройки">
        <button
          type="button"
          className="icon-button settings-overlay-close"
          title="Закрыть настройки"
          aria-label="Закрыть"
          onClick={closeOverlay}
        >
          <X size={18} aria-hidden />
        </button>
        <TabNav active={tab} choose={setTab} />
        <div className="settings-overlay-content" data-tab={tab}>
          {/* The shared banner sits under the overlay; its failures must stay readable here. */}
          <ErrorBanner />
          {contents[tab].map((Piece, index) => (
            <Piece key={index} />
          ))}
        </div>
      </section>
    </div>
  );
}
