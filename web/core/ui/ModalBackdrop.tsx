import { type ReactNode, useRef } from 'react';
import { closeOnEscapeOrWrapTab, useModalFocus } from './modalFocus';

export interface ModalBackdropProps {
  onClose(): void;
  children: ReactNode;
  /** Classes added to the backdrop's own, for dialogs drawn over a different layer. */
  className?: string;
}

/**
 * The dimmed layer under every modal. Only a press that starts on the backdrop itself closes it,
 * so a text selection dragged out of the dialog does not; Escape closes it too, and keyboard focus
 * stays inside while it is open.
 */
export function ModalBackdrop({ onClose, children, className }: ModalBackdropProps) {
  const backdrop = useRef<HTMLDivElement>(null);
  useModalFocus(backdrop);
  return (
    <div
      ref={backdrop}
      className={className ? `modal-backdrop ${className}` : 'modal-backdrop'}
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
      onKeyDown={(event) => closeOnEscapeOrWrapTab(event, onClose)}
    >
      {children}
    </div>
  );
}
