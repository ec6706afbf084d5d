import { describe, expect, it } from 'vitest';
import { hasPeerConnection, noPeerConnectionMessage } from './voiceDiagnostic';

describe('the missing peer connection diagnostic', () => {
  it('names the four facts support needs', () => {
    const facts = {
      secureContext: true,
      origin: 'velmora://app',
      hasMediaDevices: false,
      userAgent: 'WebKit',
    };
    expect(noPeerConnectionMessage(facts)).toBe(
      'Голосовая связь недоступна: вебвью не выставляет RTCPeerConnection (защищённый контекст: да, ' +
        'origin: velmora://app, доступ к устройствам: нет). Это ограничение окна приложения, а не системы — ' +
        'пришлите эту строку в поддержку.',
    );
    expect(noPeerConnectionMessage({ ...facts, secureContext: false, hasMediaDevices: true })).toContain(
      '(защищённый контекст: нет, origin: velmora://app, доступ к устройствам: есть)',
    );
  });

  it.each([
    [{}, false],
    [{ RTCPeerConnection: class {} }, true],
    [{ webkitRTCPeerConnection: class {} }, true],
  ])('finds a peer connection in %o: %s', (scope, found) => {
    expect(hasPeerConnection(scope)).toBe(found);
  });
});
