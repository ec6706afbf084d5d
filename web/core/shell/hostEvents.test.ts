import { afterEach, describe, expect, it, vi } from 'vitest';
import { createClientStore, useClientStore } from '../store/ClientStore';
import { connectHost } from './hostEvents';
import { useShellStore } from './shellStore';

type Handler = (event: { payload: unknown }) => void;

function fakeHost(version: Promise<unknown>) {
  const handlers = new Map<string, Handler>();
  const removed: string[] = [];
  window.__velmoraHost = {
    invoke: vi.fn((command: string) => (command === 'app_version' ? version : Promise.resolve(null))),
    listen: vi.fn((event: string, handler: Handler) => {
      handlers.set(event, handler);
      return Promise.resolve(() => removed.push(event));
    }),
  };
  const emit = (event: string, payload: unknown) => handlers.get(event)?.({ payload });
  return { emit, removed };
}

const clientStart = useClientStore.getState();
const shellStart = useShellStore.getState();
afterEach(() => {
  delete window.__velmoraHost;
  useClientStore.setState(clientStart, true);
  useShellStore.setState(shellStart, true);
});

const settle = () => new Promise((done) => setTimeout(done));

describe('host connection', () => {
  it('reads the version and takes the tray status choice, ignoring unknown statuses', async () => {
    const host = fakeHost(Promise.resolve('0.2.56'));
    const stop = connectHost();
    await settle();
    expect(useShellStore.getState().appVersion).toBe('0.2.56');
    host.emit('velmora://presence-status', 'dnd');
    host.emit('velmora://presence-status', 'busy');
    expect(useClientStore.getState().presenceStatus).toBe('dnd');
    // The next start reads the tray's choice back.
    expect(createClientStore().getState().presenceStatus).toBe('dnd');
    stop();
    expect(host.removed.sort()).toEqual(['velmora://presence-status', 'velmora://window-closing']);
  });

  it('forgets the voice channel when the window closes', async () => {
    const host = fakeHost(Promise.resolve('0.2.56'));
    connectHost();
    await settle();
    localStorage.setItem('velmora_voice_channel_id', 'v1');
    host.emit('velmora://window-closing', null);
    expect(localStorage.getItem('velmora_voice_channel_id')).toBeNull();
  });

  it('leaves the version empty when the host cannot tell it', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    fakeHost(Promise.reject(new Error('no such command')));
    connectHost();
    await settle();
    expect(useShellStore.getState().appVersion).toBe('');
  });

  it('does nothing outside the host', () => {
    expect(() => connectHost()()).not.toThrow();
  });
});
