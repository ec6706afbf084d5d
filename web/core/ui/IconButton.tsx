import type { ReactNode } from 'react';

export interface IconButtonProps {
  /** Both the tooltip and the accessible name: the icon alone says nothing to a screen reader. */
  label: string;
  icon: ReactNode;
  onClick(): void;
  disabled?: boolean;
}

export function IconButton({ label, icon, onClick, disabled }: IconButtonProps) {
  return (
    <button
      type="button"
      className="icon-button"
      title={label}
      aria-label={label}
      disabled={disabled}
      onClick={() => onClick()}
    >
      {icon}
    </button>
  );
}
