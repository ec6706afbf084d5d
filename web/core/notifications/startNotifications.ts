import { registerLoad } from '../loads';
import { ensureNotificationPermission } from './notificationPermission';
import { startMuteSweep } from './notificationSettings';
import { keepWindowTitle } from './windowTitle';

/** The permission question with every new access token, the mute sweep and the title; answers the stopper. */
export function startNotifications(): () => void {
  const stops = [
    registerLoad('token', () => void ensureNotificationPermission()),
    startMuteSweep(),
    keepWindowTitle(),
  ];
  return () => stops.forEach((stop) => stop());
}
