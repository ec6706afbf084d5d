import { afterEach, describe, expect, it, vi } from 'vitest';
import { invoke, isInsideHost, listen, openExternal, openWindow, type NewWindowOptions } from './HostBridge';

const whatsNew: NewWindowOptions = {
  label: 'whatsnew',
  url: 'whatsnew.html?version=0.2.56',
  title: 'Что нового · Velmora',
  width: 520,
  height: 620,
  resizable: false,
  center: true,
  alwaysOnTop: true,
};

function installMarker(invokeImpl: (command: string, args: unknown) => Promise<unknown>) {
  const marker = { invoke: vi.fn(invokeImpl), listen: vi.fn(() => Promise.resolve(() => undefined)) };
  window.__velmoraHost = marker;
  return marker;
}

afterEach(() => {
  delete window.__velmoraHost;
});

describe('HostBridge', () => {
  it('is inside the host only while the marker is present', () => {
    expect(isInsideHost()).toBe(false);
    installMarker(() => Promise.resolve(null));
    expect(isInsideHost()).toBe(true);
  });

  it('sends an empty argument object for commands without arguments', async () => {
    const marker = installMarker(() => Promise.resolve([]));
    await expect(invoke('list_capture_sources')).resolves.toEqual([]);
    expect(marker.invoke).toHaveBeenCalledWith('list_capture_sources', {});
  });

  it('fails outside the host instead of reaching for a missing global', () => {
    expect(() => listen('deep-link', () => undefined)).toThrow(/host/);
  });

  it('reports a window that could not be created once, also to handlers added afterwards', async () => {
    installMarker(() => Promise.reject('окно «whatsnew» уже открыто'));
    const early = vi.fn();
    const created = openWindow(whatsNew);
    created.onCreationError(early);
    await vi.waitFor(() => expect(early).toHaveBeenCalledTimes(1));
    created.reportCreationError('second report');
    const late = vi.fn();
    created.onCreationError(late);
    expect(early).toHaveBeenCalledTimes(1);
    expect(late).toHaveBeenCalledWith('окно «whatsnew» уже открыто');
  });

  it('opens an address through the system browser inside the host, never in the webview', async () => {
    const marker = installMarker(() => Promise.resolve(null));
    const opened = vi.spyOn(window, 'open');
    await openExternal('https://pay.example/p1');
    expect(marker.invoke).toHaveBeenCalledWith('open_external', { url: 'https://pay.example/p1' });
    expect(opened).not.toHaveBeenCalled();
    opened.mockRestore();
  });
});
