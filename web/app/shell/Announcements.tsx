import { X } from 'lucide-react';
import { useMemo } from 'react';
import type { Announcement } from '../../core/api';
import { visibleAnnouncements } from './announcementsList';
import { useShellStore } from '../../core/shell';
import { IconButton } from '../../core/ui';

function useVisibleAnnouncements(): Announcement[] {
  const all = useShellStore((state) => state.announcements);
  const dismissed = useShellStore((state) => state.dismissedAnnouncements);
  return useMemo(() => visibleAnnouncements(all, dismissed), [all, dismissed]);
}

/** The strip at the top of the chat panel. */
export function AnnouncementStrip() {
  const visible = useVisibleAnnouncements();
  const dismiss = useShellStore((state) => state.dismissAnnouncement);
  if (visible.length === 0) return null;
  return (
    <section className="client-announcements" aria-label="Объявления Velmora">
      {visible.map((announcement) => (
        <article key={announcement.id} className={`client-announcement is-${announcement.severity}`}>
          <header>
            <strong>{announcement.title}</strong>
            <IconButton
              label="Скрыть"
              icon={<X size={14} aria-hidden />}
              onClick={() => dismiss(announcement.id)}
            />
          </header>
          <p>{announcement.body}</p>
        </article>
      ))}
    </section>
  );
}

/** The first visible announcement as a dialog, held back while the what's-new dialog is open. */
export function AnnouncementDialog() {
  const visible = useVisibleAnnouncements();
  const whatsNewOpen = useShellStore((state) => state.whatsNewOpen);
  const dismiss = useShellStore((state) => state.dismissAnnouncement);
  const first = visible[0];
  if (!first || whatsNewOpen) return null;
  const close = () => dismiss(first.id);
  return (
    <div
      className="gallery-backdrop"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) close();
      }}
    >
      <section
        className={`whats-new announcement-dialog is-${first.severity}`}
        role="dialog"
        aria-modal="true"
        aria-label={first.title}
      >
        <IconButton
          className="dialog-close"
          label="Закрыть"
          icon={<X size={18} aria-hidden />}
          onClick={close}
        />
        <header>
          <h2>{first.title}</h2>
          <p className="whats-new-subtitle">Объявление Velmora</p>
        </header>
        <div className="whats-new-text">{first.body}</div>
        <button type="button" className="primary-button" onClick={close}>
          Понятно
        </button>
      </section>
    </div>
  );
}
