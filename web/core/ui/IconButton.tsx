import type { ReactNode } from 'react';

export interface IconButtonProps {
  /** Both the tooltip and the accessible name: the icon alone says nothing to a screen reader. */
  label: string;
  icon: ReactNode;
  onClick(): void;
  disabled?: boolean;
  /** Places this button, such as a dialog's close button in its corner. */
  className?: string;
}

export function IconButton({ label, icon, onClick, disabled, className }: IconButtonProps) {
  return (
    <button
      type="button"
      className={className ? `icon-button ${className}` : 'icon-button'}
      title={label}
      aria-label={label}
      disabled={disabled}
      onClick={() => onClick()}
    >
      {icon}
    </button>
  );
}
