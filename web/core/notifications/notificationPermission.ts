import { isInsideHost, isNotificationPermissionGranted, requestNotificationPermission } from '../host';

// Whether desktop notifications may be shown. The first question of a run decides; every later one
// answers the same. While that first question is still open the answer is "not allowed", so a
// notification arriving meanwhile is dropped instead of waiting on the user.

type Answer = 'unasked' | 'asking' | boolean;

export interface PermissionCache {
  ensure(): Promise<boolean>;
}

export function permissionCache(ask: () => Promise<boolean>): PermissionCache {
  let answer: Answer = 'unasked';
  return {
    async ensure() {
      if (answer === 'asking') return false;
      if (answer !== 'unasked') return answer;
      answer = 'asking';
      const allowed = await ask().catch(() => false);
      answer = allowed;
      return allowed;
    },
  };
}

async function askHost(): Promise<boolean> {
  if (await isNotificationPermissionGranted()) return true;
  return (await requestNotificationPermission()) === 'granted';
}

async function askBrowser(): Promise<boolean> {
  if (typeof Notification === 'undefined') return false;
  if (Notification.permission === 'granted') return true;
  if (Notification.permission === 'denied') return false;
  return (await Notification.requestPermission()) === 'granted';
}

export function askNotificationPermission(): Promise<boolean> {
  return isInsideHost() ? askHost() : askBrowser();
}

const runPermission = permissionCache(askNotificationPermission);

export const ensureNotificationPermission = (): Promise<boolean> => runPermission.ensure();
