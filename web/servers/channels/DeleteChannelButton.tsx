import { useState } from 'react';

export interface DeleteChannelButtonProps {
  disabled: boolean;
  onConfirmed(): void;
}

/** Two clicks: the first arms the danger button, the second deletes. */
export function DeleteChannelButton({ disabled, onConfirmed }: DeleteChannelButtonProps) {
  const [armed, setArmed] = useState(false);
  return (
    <button
      type="button"
      className={armed ? 'danger-button' : 'ghost-button'}
      disabled={disabled}
      onClick={() => (armed ? onConfirmed() : setArmed(true))}
    >
      {armed ? 'Точно удалить?' : 'Удалить канал'}
    </button>
  );
}
