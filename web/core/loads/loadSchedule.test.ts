import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Server } from '../api/records';
import { createClientStore } from '../store/ClientStore';
import { registerLoad, startLoadSchedule, type LoadContext } from './loadSchedule';

const session = (accessToken: string) => ({ accessToken, refreshToken: 'r' });
const listed = (...ids: string[]) => ids.map((id) => ({ id }) as Server);

function deferred<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((done) => (resolve = done));
  return { promise, resolve };
}

const stops: (() => void)[] = [];
afterEach(() => stops.splice(0).forEach((stop) => stop()));

function start() {
  const store = createClientStore();
  stops.push(startLoadSchedule(store));
  return store;
}

describe('load schedule', () => {
  it('runs token loads on every new access token and never without one', async () => {
    const load = vi.fn<(context: LoadContext<'token'>) => void>();
    stops.push(registerLoad('token', load));
    const store = start();
    store.getState().setSession(session('t1'));
    store.getState().setSession(session('t1'));
    store.getState().setSession(session('t2'));
    store.getState().setSession(null);
    await Promise.resolve();
    expect(load.mock.calls.map(([context]) => context.token)).toEqual(['t1', 't2']);
  });

  it('runs server loads only while a token and a listed active server are both present', async () => {
    const load = vi.fn<(context: LoadContext<'server'>) => void>();
    stops.push(registerLoad('server', load));
    const store = start();
    store.getState().setServers(listed('s1', 's2'));
    store.getState().setActiveServerId('s1');
    store.getState().setSession(session('t1'));
    store.getState().setActiveServerId('s2');
    store.getState().setSession(session('t2'));
    store.getState().setActiveServerId(null);
    await Promise.resolve();
    const keys = load.mock.calls.map(([context]) => `${context.token}/${context.serverId}`);
    expect(keys).toEqual(['t1/s1', 't1/s2', 't2/s2']);
  });

  it('waits for the server list before loading a restored active server, and never loads one left', async () => {
    const load = vi.fn<(context: LoadContext<'server'>) => void>();
    stops.push(registerLoad('server', load));
    const store = start();
    store.getState().setActiveServerId('gone');
    store.getState().setSession(session('t1'));
    store.getState().setServers(listed('S1'));
    store.getState().setActiveServerId('s1');
    store.getState().setServers(listed('S1', 's2'));
    await Promise.resolve();
    expect(load.mock.calls.map(([context]) => context.serverId)).toEqual(['s1']);
  });

  it('drops answers whose channel stopped being active, even after switching back to it', async () => {
    const pending: { channelId: string; answer: ReturnType<typeof deferred<string>> }[] = [];
    const shown: string[] = [];
    stops.push(
      registerLoad('channel', async (context) => {
        const answer = deferred<string>();
        pending.push({ channelId: context.channelId, answer });
        const messages = await answer.promise;
        context.ifCurrent(() => shown.push(messages));
      }),
    );
    const store = start();
    store.getState().setSession(session('t1'));
    for (const channelId of ['c1', 'c2', 'c1']) {
      store.getState().setActiveChannelId(channelId);
      await Promise.resolve();
    }
    expect(pending.map((load) => load.channelId)).toEqual(['c1', 'c2', 'c1']);

    pending[2]?.answer.resolve('latest c1');
    pending[0]?.answer.resolve('first c1');
    pending[1]?.answer.resolve('c2');
    await new Promise((done) => setTimeout(done));
    expect(shown).toEqual(['latest c1']);
  });

  it('makes a token load stale when the token is replaced by a refresh', async () => {
    const contexts: LoadContext<'token'>[] = [];
    stops.push(registerLoad('token', (context) => void contexts.push(context)));
    const store = start();
    store.getState().setSession(session('t1'));
    await Promise.resolve();
    store.getState().setSession(session('t2'));
    await Promise.resolve();
    expect(contexts.map((context) => context.isCurrent())).toEqual([false, true]);
  });

  it('keeps running other loads when one fails', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const healthy = vi.fn();
    stops.push(registerLoad('token', () => Promise.reject(new Error('offline'))));
    stops.push(registerLoad('token', healthy));
    start().getState().setSession(session('t1'));
    await new Promise((done) => setTimeout(done));
    expect(healthy).toHaveBeenCalledOnce();
    expect(error).toHaveBeenCalledWith('[loads] token load failed', expect.any(Error));
  });
});
