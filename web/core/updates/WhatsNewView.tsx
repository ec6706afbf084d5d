import '../../assets/styles/whats-new.css';
import { Sparkles, X } from 'lucide-react';
import { IconButton } from '../ui';
import { notesLayout } from './notes';

export interface WhatsNewViewProps {
  version: string;
  notes: string;
  onClose(): void;
  /** In its own window the view fills it; in the page it sits over a backdrop. */
  standalone: boolean;
}

function Notes({ notes }: { notes: string }) {
  const layout = notesLayout(notes);
  if (layout.kind === 'text') return <p className="whats-new-text">{layout.text}</p>;
  return (
    <ul className="whats-new-list">
      {layout.items.map((item, index) => (
        <li key={index}>{item}</li>
      ))}
    </ul>
  );
}

function Panel({ version, notes, onClose }: Omit<WhatsNewViewProps, 'standalone'>) {
  return (
    <section
      className="whats-new"
      role="dialog"
      aria-label="Что нового"
      onMouseDown={(event) => event.stopPropagation()}
      onClick={(event) => event.stopPropagation()}
    >
      <IconButton
        className="dialog-close"
        label="Закрыть"
        icon={<X size={18} aria-hidden />}
        onClick={onClose}
      />
      <header className="whats-new-head">
        <Sparkles size={22} aria-hidden />
        <h2>Что нового</h2>
        <p className="whats-new-subtitle">Версия {version}</p>
      </header>
      <Notes notes={notes} />
      <button type="button" className="primary-button" onClick={onClose}>
        Понятно
      </button>
    </section>
  );
}

/** The release notes, in the what's-new window or as a dialog in the page. */
export function WhatsNewView({ standalone, ...panel }: WhatsNewViewProps) {
  if (standalone) {
    return (
      <div className="whats-new-standalone">
        <Panel {...panel} />
      </div>
    );
  }
  return (
    <div className="gallery-backdrop" onMouseDown={panel.onClose}>
      <Panel {...panel} />
    </div>
  );
}
