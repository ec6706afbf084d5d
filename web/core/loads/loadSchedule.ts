import type { StoreApi } from 'zustand';
import { sameId } from '../ids';
import { createRequestLine, type RequestLine } from '../lateAnswers';
import type { ClientState } from '../store';

// The one place that decides when keyed loads run. Features register their loads here; the schedule
// runs them when their trigger changes and tells each load whether its trigger is still the one it
// started for, so an answer for another channel, server or token is never applied.

export interface LoadKeys {
  /** The access token is set or replaced. */
  token: { token: string };
  /** The active server or the token changed, both present and the server in the user's list. */
  server: { token: string; serverId: string };
  /** The active channel or the token changed, both present. */
  channel: { token: string; channelId: string };
  /** The active channel changed, with or without a token. */
  channelChange: { channelId: string | null };
}

export type LoadTrigger = keyof LoadKeys;

export type LoadContext<T extends LoadTrigger> = LoadKeys[T] & {
  /** False once the trigger has fired again; an answer that arrives then is dropped. */
  isCurrent(): boolean;
  /** Runs `apply` only while the load is current; answers whether it ran. */
  ifCurrent(apply: () => void): boolean;
};

export type Load<T extends LoadTrigger> = (context: LoadContext<T>) => void | Promise<void>;

type AnyLoad = (context: never) => void | Promise<void>;

const registry: { [T in LoadTrigger]: Set<AnyLoad> } = {
  token: new Set(),
  server: new Set(),
  channel: new Set(),
  channelChange: new Set(),
};

const lines: Record<LoadTrigger, RequestLine> = {
  token: createRequestLine(),
  server: createRequestLine(),
  channel: createRequestLine(),
  channelChange: createRequestLine(),
};

/** Adds a load to a trigger; answers the remover. */
export function registerLoad<T extends LoadTrigger>(trigger: T, load: Load<T>): () => void {
  registry[trigger].add(load as AnyLoad);
  return () => registry[trigger].delete(load as AnyLoad);
}

function fire<T extends LoadTrigger>(trigger: T, keys: LoadKeys[T]): void {
  const isCurrent = lines[trigger].next();
  const context = {
    ...keys,
    isCurrent,
    ifCurrent: (apply: () => void) => {
      if (!isCurrent()) return false;
      apply();
      return true;
    },
  } as LoadContext<T>;
  for (const load of registry[trigger]) {
    Promise.resolve()
      .then(() => (load as Load<T>)(context))
      .catch((error: unknown) => console.error(`[loads] ${trigger} load failed`, error));
  }
}

/** Makes every running load of the trigger stale without starting new ones. */
function retire(trigger: LoadTrigger): void {
  lines[trigger].retire();
}

function accessToken(state: ClientState): string | null {
  return state.session?.accessToken || null;
}

// The active server id restored at start-up may name a server the user has since left; loading it
// before the server list confirms it would only put the service's "not found" in front of the user.
function listedActiveServer(state: ClientState): string | null {
  const id = state.activeServerId;
  return id !== null && state.servers.some((server) => sameId(server.id, id)) ? id : null;
}

function onChange(state: ClientState, previous: ClientState | null): void {
  const token = accessToken(state);
  const serverId = listedActiveServer(state);
  const tokenChanged = previous === null || token !== accessToken(previous);
  const serverChanged = previous === null || serverId !== listedActiveServer(previous);
  const channelChanged = previous === null || state.activeChannelId !== previous.activeChannelId;

  if (tokenChanged) {
    if (token) fire('token', { token });
    else retire('token');
  }
  if (tokenChanged || serverChanged) {
    if (token && serverId) fire('server', { token, serverId });
    else retire('server');
  }
  if (tokenChanged || channelChanged) {
    if (token && state.activeChannelId) fire('channel', { token, channelId: state.activeChannelId });
    else retire('channel');
  }
  if (channelChanged) fire('channelChange', { channelId: state.activeChannelId });
}

/** Runs the loads for the store's current state, then on every change of a trigger; answers the stopper. */
export function startLoadSchedule(store: Pick<StoreApi<ClientState>, 'getState' | 'subscribe'>): () => void {
  onChange(store.getState(), null);
  const unsubscribe = store.subscribe((state, previous) => onChange(state, previous));
  return () => {
    unsubscribe();
    for (const trigger of Object.keys(lines) as LoadTrigger[]) retire(trigger);
  };
}
