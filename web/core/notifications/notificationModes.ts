import { sameId } from '../ids';
import type { NotificationMode } from '../settings';

export const MODE_LABELS: Readonly<Record<NotificationMode, string>> = {
  all: 'все',
  mentions: 'упоминания',
  none: 'ничего',
};

const CYCLE: Readonly<Record<NotificationMode, NotificationMode>> = {
  all: 'mentions',
  mentions: 'none',
  none: 'all',
};

export const nextMode = (mode: NotificationMode): NotificationMode => CYCLE[mode];

/** The entry of `id` in a table keyed by ids, whatever the case the id was stored in. */
export function entryById<T>(table: Readonly<Record<string, T>>, id: string): T | undefined {
  if (Object.hasOwn(table, id)) return table[id];
  const key = Object.keys(table).find((stored) => sameId(stored, id));
  return key === undefined ? undefined : table[key];
}

/** The table with `id` set to `value`, replacing an entry stored under another case of the id. */
export function withEntry<T>(table: Readonly<Record<string, T>>, id: string, value: T): Record<string, T> {
  return { ...withoutEntry(table, id), [id]: value };
}

export function withoutEntry<T>(table: Readonly<Record<string, T>>, id: string): Record<string, T> {
  return Object.fromEntries(Object.entries(table).filter(([stored]) => !sameId(stored, id)));
}

export interface ModeTables {
  mode: NotificationMode;
  serverOverrides: Readonly<Record<string, NotificationMode>>;
  channelOverrides: Readonly<Record<string, NotificationMode>>;
}

/** The server of a channel, from the loaded channel list (the active server's only). */
export function serverOfChannel(
  channels: readonly { id: string; server_id: string }[],
  channelId: string,
): string | undefined {
  return channels.find((channel) => sameId(channel.id, channelId))?.server_id;
}

export function serverMode(tables: ModeTables, serverId: string): NotificationMode {
  return entryById(tables.serverOverrides, serverId) ?? tables.mode;
}

/** The channel's own mode, else its server's (when the channel is loaded), else the global mode. */
export function effectiveMode(
  tables: ModeTables,
  channels: readonly { id: string; server_id: string }[],
  channelId: string,
): NotificationMode {
  const own = entryById(tables.channelOverrides, channelId);
  if (own) return own;
  const serverId = serverOfChannel(channels, channelId);
  return (serverId === undefined ? undefined : entryById(tables.serverOverrides, serverId)) ?? tables.mode;
}
