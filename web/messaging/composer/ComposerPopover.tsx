import { type ReactNode, useRef } from 'react';
import '../../assets/styles/pickers.css';
import { closeOnEscapeOrWrapTab, useModalFocus } from '../../core/ui';
import { closeComposerPanel } from './composerController';

export interface ComposerPopoverProps {
  /** Names the panel's class, such as "emoji" for `emoji-popover`. */
  kind: string;
  label: string;
  children: ReactNode;
}

/** A panel over the composer: it holds keyboard focus, Escape closes it and focus goes back to its button. */
export function ComposerPopover({ kind, label, children }: ComposerPopoverProps) {
  const panel = useRef<HTMLDivElement>(null);
  useModalFocus(panel);
  return (
    <div
      ref={panel}
      className={`composer-popover ${kind}-popover`}
      role="dialog"
      tabIndex={-1}
      aria-label={label}
      onKeyDown={(event) => closeOnEscapeOrWrapTab(event, closeComposerPanel)}
    >
      {children}
    </div>
  );
}
