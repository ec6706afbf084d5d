import type { PresenceStatus } from '../../core/settings';

const PRESENCE_TEXTS: Partial<Record<string, string>> = {
  online: 'В сети',
  idle: 'Отошёл',
  dnd: 'Не беспокоить',
};

/** The friends list's line under a name; offline and anything unknown read "Не в сети". */
export function presenceText(status: PresenceStatus | undefined): string {
  return (status && PRESENCE_TEXTS[status]) || 'Не в сети';
}

export function isOnline(status: PresenceStatus | undefined): boolean {
  return status !== undefined && status !== 'offline';
}
