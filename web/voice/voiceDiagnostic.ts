// Debian's WebKitGTK has no RTCPeerConnection at all; there voice cannot work, and the user gets a
// line that support can act on instead of a failed connection.

export interface WebviewFacts {
  secureContext: boolean;
  origin: string;
  hasMediaDevices: boolean;
  userAgent: string;
}

export function hasPeerConnection(scope: object = globalThis): boolean {
  return 'RTCPeerConnection' in scope || 'webkitRTCPeerConnection' in scope;
}

export function webviewFacts(): WebviewFacts {
  return {
    secureContext: window.isSecureContext,
    origin: window.location.origin,
    hasMediaDevices: navigator.mediaDevices !== undefined,
    userAgent: navigator.userAgent,
  };
}

export function noPeerConnectionMessage(facts: WebviewFacts): string {
  return (
    'Голосовая связь недоступна: вебвью не выставляет RTCPeerConnection (' +
    `защищённый контекст: ${facts.secureContext ? 'да' : 'нет'}, ` +
    `origin: ${facts.origin}, ` +
    `доступ к устройствам: ${facts.hasMediaDevices ? 'есть' : 'нет'}` +
    '). Это ограничение окна приложения, а не системы — пришлите эту строку в поддержку.'
  );
}

export function logNoPeerConnection(facts: WebviewFacts): void {
  console.warn('[voice] RTCPeerConnection отсутствует:', {
    isSecureContext: facts.secureContext,
    origin: facts.origin,
    userAgent: facts.userAgent,
    mediaDevices: facts.hasMediaDevices,
  });
}
