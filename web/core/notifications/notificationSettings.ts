import { create } from 'zustand';
import { settings, type NotificationMode } from '../settings';
import { useClientStore } from '../store';
import { ensureNotificationPermission } from './notificationPermission';
import {
  effectiveMode,
  nextMode,
  serverMode,
  withEntry,
  withoutEntry,
  type ModeTables,
} from './notificationModes';
import { muteEnd, muteMenuEntries, withoutEndedMutes, type MuteTable } from './mutes';
import type { ContextMenuEntry } from '../ui';

// The user's notification choices. They belong to this machine, not to an account, so signing out
// keeps them; each is written back to storage as it changes.

export interface NotificationSettingsState extends ModeTables {
  mutes: MuteTable;
  suppressMassMentions: boolean;
}

export const useNotificationSettingsStore = create<NotificationSettingsState>()(() => ({
  mode: settings.notificationMode.read(),
  serverOverrides: settings.serverNotificationOverrides.read(),
  channelOverrides: settings.channelNotificationOverrides.read(),
  mutes: settings.mutes.read(),
  suppressMassMentions: settings.suppressMassMentions.read(),
}));

const current = () => useNotificationSettingsStore.getState();

export function setGlobalMode(mode: NotificationMode): void {
  settings.notificationMode.write(mode);
  useNotificationSettingsStore.setState({ mode });
  if (mode !== 'none') void ensureNotificationPermission();
}

export function setSuppressMassMentions(suppress: boolean): void {
  settings.suppressMassMentions.write(suppress);
  useNotificationSettingsStore.setState({ suppressMassMentions: suppress });
}

export const channelMode = (channelId: string): NotificationMode =>
  effectiveMode(current(), useClientStore.getState().channels, channelId);

export const serverModeOf = (serverId: string): NotificationMode => serverMode(current(), serverId);

/** Overrides are only ever replaced by the next mode, never removed. */
export function cycleServerOverride(serverId: string): void {
  const serverOverrides = withEntry(current().serverOverrides, serverId, nextMode(serverModeOf(serverId)));
  settings.serverNotificationOverrides.write(serverOverrides);
  useNotificationSettingsStore.setState({ serverOverrides });
}

export function cycleChannelOverride(channelId: string): void {
  const channelOverrides = withEntry(current().channelOverrides, channelId, nextMode(channelMode(channelId)));
  settings.channelNotificationOverrides.write(channelOverrides);
  useNotificationSettingsStore.setState({ channelOverrides });
}

function setMutes(mutes: MuteTable): void {
  settings.mutes.write({ ...mutes });
  useNotificationSettingsStore.setState({ mutes });
}

/** A duration of 0 mutes until the user unmutes. */
export function mute(id: string, durationMs: number, now: number = Date.now()): void {
  setMutes(withEntry(current().mutes, id, muteEnd(durationMs, now)));
}

export function unmute(id: string): void {
  setMutes(withoutEntry(current().mutes, id));
}

export function sweepEndedMutes(now: number = Date.now()): void {
  const { mutes } = current();
  const kept = withoutEndedMutes(mutes, now);
  if (kept !== mutes) setMutes(kept);
}

export const MUTE_SWEEP_MS = 60_000;

/** Drops ended mutes once a minute; answers the stopper. */
export function startMuteSweep(): () => void {
  const timer = setInterval(() => sweepEndedMutes(), MUTE_SWEEP_MS);
  return () => clearInterval(timer);
}

export function muteMenuFor(id: string): ContextMenuEntry[] {
  return muteMenuEntries(current().mutes, id, Date.now(), { mute: (target, ms) => mute(target, ms), unmute });
}
