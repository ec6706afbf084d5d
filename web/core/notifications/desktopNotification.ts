import { isInsideHost, sendNotification } from '../host';
import { ensureNotificationPermission } from './notificationPermission';

export interface DesktopNotification {
  title: string;
  body: string;
  /** A newer notification with the same tag replaces the older one (browser only). */
  tag: string;
  onClick(): void;
}

/** The host's notifications carry only the title and the body; the browser's also the tag and the click. */
export async function showDesktopNotification(notification: DesktopNotification): Promise<void> {
  if (!(await ensureNotificationPermission())) return;
  if (isInsideHost()) {
    await sendNotification({ title: notification.title, body: notification.body }).catch(() => undefined);
    return;
  }
  if (typeof Notification === 'undefined') return;
  try {
    const shown = new Notification(notification.title, { body: notification.body, tag: notification.tag });
    shown.onclick = () => {
      window.focus();
      notification.onClick();
      shown.close();
    };
  } catch {
    // Some pages may ask for permission but not construct notifications; the sound has played already.
  }
}
