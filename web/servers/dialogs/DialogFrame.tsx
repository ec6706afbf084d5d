import { X } from 'lucide-react';
import { useId, type ReactNode } from 'react';

export interface DialogFrameProps {
  title: string;
  className?: string;
  onClose(): void;
  children: ReactNode;
}

/** A modal card over a backdrop; a click on the backdrop or on "Закрыть" closes it. */
export function DialogFrame({ title, className = '', onClose, children }: DialogFrameProps) {
  const titleId = useId();
  return (
    <div
      className="server-dialog-backdrop"
      onMouseDown={(event) => event.target === event.currentTarget && onClose()}
    >
      <section
        className={`server-dialog ${className}`}
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
      >
        <header className="server-dialog-head">
          <h2 id={titleId}>{title}</h2>
          <button
            type="button"
            className="icon-button"
            title="Закрыть"
            aria-label="Закрыть"
            onClick={onClose}
          >
            <X aria-hidden="true" />
          </button>
        </header>
        {children}
      </section>
    </div>
  );
}
