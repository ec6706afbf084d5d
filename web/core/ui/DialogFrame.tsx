import { X } from 'lucide-react';
import type { ReactNode } from 'react';
import { ModalBackdrop } from './ModalBackdrop';
import { IconButton } from './IconButton';

export interface DialogFrameProps {
  title: string;
  className?: string;
  onClose(): void;
  children: ReactNode;
}

/** A modal card over a backdrop, drawn like the shared prompt dialog; the backdrop and "Закрыть" close it. */
export function DialogFrame({ title, className = '', onClose, children }: DialogFrameProps) {
  return (
    <ModalBackdrop onClose={onClose}>
      <section
        className={`modal server-dialog ${className}`}
        role="dialog"
        aria-modal="true"
        aria-label={title}
      >
        <header className="modal-header">
          <h2>{title}</h2>
          <IconButton label="Закрыть" icon={<X size={18} aria-hidden="true" />} onClick={onClose} />
        </header>
        {children}
      </section>
    </ModalBackdrop>
  );
}
