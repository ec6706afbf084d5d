import type { ReactNode } from 'react';

export interface ModalBackdropProps {
  onClose(): void;
  children: ReactNode;
}

/**
 * The dimmed layer under every modal. Only a press that starts on the backdrop itself closes it,
 * so a text selection dragged out of the dialog does not.
 */
export function ModalBackdrop({ onClose, children }: ModalBackdropProps) {
  return (
    <div
      className="modal-backdrop"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      {children}
    </div>
  );
}
