import { PRESENCE_STATUSES, type PresenceStatus } from '../settings';
import { useClientStore } from '../store';

const PICKER_LABELS: Record<PresenceStatus, string> = {
  online: 'Онлайн',
  idle: 'Отошел',
  dnd: 'Не беспокоить',
  offline: 'Невидимый',
};

export interface StatusPickerProps {
  onChosen?(): void;
}

export function StatusPicker({ onChosen }: StatusPickerProps) {
  const chosen = useClientStore((state) => state.presenceStatus);
  const setPresenceStatus = useClientStore((state) => state.setPresenceStatus);
  return (
    <div className="presence-switcher" role="group" aria-label="Статус пользователя">
      {PRESENCE_STATUSES.map((status) => (
        <button
          key={status}
          type="button"
          className={status === chosen ? 'is-active' : undefined}
          title={PICKER_LABELS[status]}
          aria-label={PICKER_LABELS[status]}
          aria-pressed={status === chosen}
          onClick={() => {
            setPresenceStatus(status);
            onChosen?.();
          }}
        >
          <span className={`status-dot is-${status}`} aria-hidden="true" />
        </button>
      ))}
    </div>
  );
}
