import '../../assets/styles/notifications.css';
import { NOTIFICATION_MODES, type NotificationMode } from '../settings';
import { setGlobalMode, setSuppressMassMentions, useNotificationSettingsStore } from './notificationSettings';

const MODE_OPTIONS: Readonly<Record<NotificationMode, string>> = {
  all: 'Все',
  mentions: 'Упоминания',
  none: 'Ничего',
};

const isMode = (value: string): value is NotificationMode =>
  (NOTIFICATION_MODES as readonly string[]).includes(value);

/** The global mode and the mass-mention switch of the notifications tab. */
export function NotificationModeCard() {
  const mode = useNotificationSettingsStore((state) => state.mode);
  const suppress = useNotificationSettingsStore((state) => state.suppressMassMentions);
  return (
    <section className="settings-card notification-mode-card" aria-label="Уведомления">
      <label className="notification-mode">
        <span>Уведомления</span>
        <select
          value={mode}
          onChange={(event) => {
            if (isMode(event.target.value)) setGlobalMode(event.target.value);
          }}
        >
          {NOTIFICATION_MODES.map((option) => (
            <option key={option} value={option}>
              {MODE_OPTIONS[option]}
            </option>
          ))}
        </select>
      </label>
      <label className="checkbox-field">
        <input
          type="checkbox"
          checked={suppress}
          onChange={(event) => setSuppressMassMentions(event.target.checked)}
        />
        <span>Подавлять @everyone/@here</span>
      </label>
    </section>
  );
}
