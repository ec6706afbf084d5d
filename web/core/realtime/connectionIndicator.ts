import type { ConnectionStatus } from './connectionStore';

export interface ConnectionIndicator {
  className: string;
  tooltip: string;
}

const TOOLTIPS: Record<ConnectionStatus, string> = {
  online: 'Realtime',
  connecting: 'Подключение',
  offline: 'Нет realtime',
};

/** Without a network the dot shows offline whatever the socket last reported. */
export function connectionIndicator(networkOnline: boolean, status: ConnectionStatus): ConnectionIndicator {
  if (!networkOnline) return { className: 'connection-dot is-offline', tooltip: 'Нет сети' };
  return { className: `connection-dot is-${status}`, tooltip: TOOLTIPS[status] };
}
