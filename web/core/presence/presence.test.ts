import { act } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { GameInfo, PresenceUpdate } from '../api/records';
import type { RunningProcess } from '../host/HostBridge';
import { useClientStore } from '../store/ClientStore';
import { startGameDetection, type GameDetectionPorts } from './gameDetection';
import { startIdleWatch } from './idleWatch';
import { setGameDetection, setStreaming, useOwnPresenceStore } from './presenceStore';
import { startPresenceUpdates } from './presenceUpdates';

const clientStart = useClientStore.getState();
const ownStart = useOwnPresenceStore.getState();
const stops: (() => void)[] = [];
let sent: [string, PresenceUpdate][];

beforeEach(() => {
  vi.useFakeTimers();
  sent = [];
  useClientStore.setState({ session: { accessToken: 't1', refreshToken: 'r1' }, presenceStatus: 'online' });
});
afterEach(() => {
  stops.splice(0).forEach((stop) => stop());
  vi.useRealTimers();
  useClientStore.setState(clientStart, true);
  useOwnPresenceStore.setState(ownStart, true);
});

function startUpdates(
  send = (token: string, presence: PresenceUpdate) => (sent.push([token, presence]), Promise.resolve()),
) {
  stops.push(startPresenceUpdates(send));
}
const statuses = () => sent.map(([, presence]) => presence.status);
const moveMouse = () => window.dispatchEvent(new MouseEvent('mousemove'));

describe('automatic idle', () => {
  it('turns a chosen "online" idle at the first check past ten minutes and back at the next input', () => {
    startUpdates();
    stops.push(startIdleWatch());
    vi.advanceTimersByTime(600_000);
    // Exactly ten minutes is not yet "more than" ten minutes.
    expect(useOwnPresenceStore.getState().autoIdle).toBe(false);
    vi.advanceTimersByTime(30_000);
    expect(useOwnPresenceStore.getState().autoIdle).toBe(true);
    vi.advanceTimersByTime(120_000);
    moveMouse();
    moveMouse();
    expect(useOwnPresenceStore.getState().autoIdle).toBe(false);
    expect(statuses()).toEqual(['online', 'idle', 'online']);
  });

  it('leaves "dnd" and invisible alone after ten minutes', () => {
    for (const chosen of ['dnd', 'offline'] as const) {
      sent = [];
      act(() => useClientStore.setState({ presenceStatus: chosen }));
      startUpdates();
      stops.push(startIdleWatch());
      vi.advanceTimersByTime(15 * 60_000);
      expect(statuses()).toEqual([chosen]);
      stops.splice(0).forEach((stop) => stop());
      useOwnPresenceStore.setState({ autoIdle: false });
    }
  });

  it.each(['mousedown', 'keydown', 'wheel', 'touchstart'])('counts "%s" as input', (type) => {
    stops.push(startIdleWatch());
    vi.advanceTimersByTime(9 * 60_000);
    window.dispatchEvent(new Event(type));
    vi.advanceTimersByTime(5 * 60_000);
    expect(useOwnPresenceStore.getState().autoIdle).toBe(false);
  });

  it('keeps an automatic idle while the user picks "online" again, and shows a new "dnd" as it is', () => {
    startUpdates();
    stops.push(startIdleWatch());
    vi.advanceTimersByTime(11 * 60_000);
    useClientStore.getState().setPresenceStatus('dnd');
    useClientStore.getState().setPresenceStatus('online');
    expect(statuses()).toEqual(['online', 'idle', 'dnd', 'idle']);
  });
});

describe('presence updates', () => {
  it('sends one update per change of token, game, streaming or status, in order, and none without a token', () => {
    startUpdates();
    useOwnPresenceStore.setState({ detectedGame: { name: 'Dota 2', coverUrl: null } });
    // A cover arriving for the same game changes nothing the service hears.
    useOwnPresenceStore.setState({ detectedGame: { name: 'Dota 2', coverUrl: 'https://cdn.test/d.png' } });
    setStreaming(true);
    setStreaming(true);
    useClientStore.getState().setSession({ accessToken: 't2', refreshToken: 'r2' });
    useClientStore.getState().setSession(null);
    setStreaming(false);
    expect(sent).toEqual([
      ['t1', { activity_name: null, streaming: false, status: 'online' }],
      ['t1', { activity_name: 'Dota 2', streaming: false, status: 'online' }],
      ['t1', { activity_name: 'Dota 2', streaming: true, status: 'online' }],
      ['t2', { activity_name: 'Dota 2', streaming: true, status: 'online' }],
    ]);
  });

  it('sends the next change after a failed update without waiting for any answer', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const answers: Promise<void>[] = [Promise.reject(new Error('503')), new Promise(() => undefined)];
    startUpdates((token, presence) => {
      sent.push([token, presence]);
      return answers.shift() ?? Promise.resolve();
    });
    useClientStore.getState().setPresenceStatus('dnd');
    useClientStore.getState().setPresenceStatus('idle');
    await vi.runAllTimersAsync();
    expect(statuses()).toEqual(['online', 'dnd', 'idle']);
    expect(warn).toHaveBeenCalledOnce();
  });
});

function fakeHost(processes: RunningProcess[] = []) {
  const lookups: string[] = [];
  let answer: GameInfo | null | Promise<GameInfo | null> = null;
  const ports: GameDetectionPorts = {
    insideHost: () => true,
    listProcesses: vi.fn(() => Promise.resolve(processes)),
    lookup: (name) => {
      lookups.push(name);
      return Promise.resolve(answer);
    },
  };
  return {
    ports,
    lookups,
    answerLookup: (next: typeof answer) => (answer = next),
    run: (next: RunningProcess[]) => (processes = next),
  };
}
const game = () => useOwnPresenceStore.getState().detectedGame;

describe('game detection', () => {
  it('scans at once and every 15 s, following the running games', async () => {
    const host = fakeHost([{ name: 'factorio.exe', start_time: 10 }]);
    host.answerLookup({ name: 'factorio', cover_url: 'https://cdn.test/f.png' });
    stops.push(startGameDetection(host.ports));
    await vi.advanceTimersByTimeAsync(0);
    expect(game()).toEqual({ name: 'Factorio', coverUrl: 'https://cdn.test/f.png' });
    host.run([
      { name: 'factorio.exe', start_time: 10 },
      { name: 'rustclient.exe', start_time: 20 },
    ]);
    host.answerLookup({ name: 'Factorio', cover_url: 'https://cdn.test/f.png' });
    await vi.advanceTimersByTimeAsync(14_999);
    expect(game()?.name).toBe('Factorio');
    await vi.advanceTimersByTimeAsync(1);
    // The service answered another game: the right name shows, without that game's cover.
    expect(game()).toEqual({ name: 'Rust', coverUrl: null });
    host.run([]);
    await vi.advanceTimersByTimeAsync(15_000);
    expect(game()).toBeNull();
    expect(host.ports.listProcesses).toHaveBeenCalledTimes(3);
    expect(host.lookups).toEqual(['Factorio', 'Rust']);
  });

  it.each([
    ['the lookup failing', () => Promise.reject(new Error('offline'))],
    ['no answer', () => Promise.resolve(null)],
    ['an empty cover', () => Promise.resolve({ name: 'Dota 2', cover_url: '' })],
  ])('shows the game without a cover after %s', async (_case, answer) => {
    const host = fakeHost([{ name: 'dota2.exe', start_time: 1 }]);
    host.ports.lookup = answer as GameDetectionPorts['lookup'];
    stops.push(startGameDetection(host.ports));
    await vi.advanceTimersByTimeAsync(0);
    expect(game()).toEqual({ name: 'Dota 2', coverUrl: null });
  });

  it('finds no game when the process list fails, and never scans outside the host', async () => {
    const host = fakeHost();
    host.ports.listProcesses = () => Promise.reject(new Error('no /proc'));
    stops.push(startGameDetection(host.ports));
    await vi.advanceTimersByTimeAsync(0);
    expect(game()).toBeNull();
    stops.splice(0).forEach((stop) => stop());

    const browser = fakeHost([{ name: 'dota2.exe', start_time: 1 }]);
    browser.ports.insideHost = () => false;
    stops.push(startGameDetection(browser.ports));
    await vi.advanceTimersByTimeAsync(60_000);
    expect(browser.ports.listProcesses).not.toHaveBeenCalled();
    expect(game()).toBeNull();
  });

  it('switching detection off clears the game at once, sends it, stops scanning and drops a scan under way', async () => {
    const host = fakeHost([{ name: 'cs2.exe', start_time: 1 }]);
    startUpdates();
    stops.push(startGameDetection(host.ports));
    await vi.advanceTimersByTimeAsync(0);
    expect(game()?.name).toBe('Counter-Strike 2');

    let finishScan: (processes: RunningProcess[]) => void = () => undefined;
    host.ports.listProcesses = vi.fn(() => new Promise<RunningProcess[]>((done) => (finishScan = done)));
    await vi.advanceTimersByTimeAsync(15_000);
    setGameDetection(false);
    expect(game()).toBeNull();
    expect(localStorage.getItem('velmora_game_autodetect')).toBe('false');
    finishScan([{ name: 'cs2.exe', start_time: 1 }]);
    await vi.advanceTimersByTimeAsync(60_000);
    expect(game()).toBeNull();
    expect(host.ports.listProcesses).toHaveBeenCalledOnce();
    expect(sent.map(([, presence]) => presence.activity_name)).toEqual([null, 'Counter-Strike 2', null]);

    host.ports.listProcesses = () => Promise.resolve([{ name: 'cs2.exe', start_time: 1 }]);
    setGameDetection(true);
    await vi.advanceTimersByTimeAsync(0);
    expect(game()?.name).toBe('Counter-Strike 2');
  });

  it('does not start while the stored choice is off', async () => {
    setGameDetection(false);
    const host = fakeHost([{ name: 'cs2.exe', start_time: 1 }]);
    stops.push(startGameDetection(host.ports));
    await vi.advanceTimersByTimeAsync(30_000);
    expect(host.ports.listProcesses).not.toHaveBeenCalled();
  });
});
