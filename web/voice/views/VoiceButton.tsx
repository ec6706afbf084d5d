import type { ReactNode } from 'react';

export interface VoiceButtonProps {
  label: string;
  icon: ReactNode;
  onClick(): void;
  /** Extra classes such as `is-off` or `is-active`, or a feature class. */
  className?: string;
  pressed?: boolean;
}

/** An icon button whose tooltip is its accessible name, with the state classes the voice views use. */
export function VoiceButton({ label, icon, onClick, className, pressed }: VoiceButtonProps) {
  return (
    <button
      type="button"
      className={['icon-button', className].filter(Boolean).join(' ')}
      title={label}
      aria-label={label}
      aria-pressed={pressed}
      onClick={() => onClick()}
    >
      {icon}
    </button>
  );
}
