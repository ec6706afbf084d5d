import { create, type StateCreator } from 'zustand';
import { createStore } from 'zustand/vanilla';
import type { Channel, MentionCount, Message, Server, User } from '../api';
import { sameId } from '../ids';
import {
  cutActivityText,
  restoreSession,
  settings,
  type ActivityMode,
  type PresenceStatus,
  type Session,
  type ThemeMode,
} from '../settings';
import { registerAccountReset } from '../accountScope';

export const ZONES = ['server', 'home', 'discover', 'shop', 'settings', 'quests'] as const;
export type Zone = (typeof ZONES)[number];

export interface ClientFields {
  session: Session | null;
  user: User | null;
  servers: Server[];
  channels: Channel[];
  /** The active channel's messages, oldest first. */
  messages: Message[];
  mentionCounts: MentionCount[];
  themeMode: ThemeMode;
  presenceStatus: PresenceStatus;
  activityMode: ActivityMode;
  activityText: string;
  activeServerId: string | null;
  activeChannelId: string | null;
  activeZone: Zone;
  /** While set, the voice channel's screen shares are left out of the tile area. */
  voiceFocusOpen: boolean;
}

export interface ClientActions {
  setSession(session: Session | null): void;
  setUser(user: User | null): void;
  setServers(servers: Server[]): void;
  setChannels(channels: Channel[]): void;
  setMessages(messages: Message[]): void;
  setMentionCounts(mentionCounts: MentionCount[]): void;
  setThemeMode(mode: ThemeMode): void;
  setPresenceStatus(status: PresenceStatus): void;
  setActivityMode(mode: ActivityMode): void;
  setActivityText(text: string): void;
  setActiveServerId(id: string | null): void;
  setActiveChannelId(id: string | null): void;
  setActiveZone(zone: Zone): void;
  setVoiceFocusOpen(open: boolean): void;
}

export type ClientState = ClientFields & ClientActions;

function restoredFields(): ClientFields {
  return {
    session: restoreSession(),
    user: null,
    servers: [],
    channels: [],
    messages: [],
    mentionCounts: [],
    themeMode: settings.theme.read(),
    presenceStatus: settings.presenceStatus.read(),
    activityMode: settings.activityMode.read(),
    activityText: settings.activityText.read(),
    activeServerId: settings.activeServerId.read(),
    activeChannelId: settings.activeChannelId.read(),
    activeZone: 'server',
    voiceFocusOpen: false,
  };
}

// Persisted fields write storage before the state changes, so a listener that reads storage sees
// the new value too.
const clientStoreCreator: StateCreator<ClientState> = (set) => ({
  ...restoredFields(),
  setSession: (session) => {
    settings.session.write(session);
    set({ session });
  },
  setUser: (user) => set({ user }),
  setServers: (servers) => set({ servers }),
  setChannels: (channels) => set({ channels }),
  setMessages: (messages) => set({ messages }),
  setMentionCounts: (mentionCounts) => set({ mentionCounts }),
  setThemeMode: (themeMode) => {
    settings.theme.write(themeMode);
    set({ themeMode });
  },
  setPresenceStatus: (presenceStatus) => {
    settings.presenceStatus.write(presenceStatus);
    set({ presenceStatus });
  },
  setActivityMode: (activityMode) => {
    settings.activityMode.write(activityMode);
    set({ activityMode });
  },
  setActivityText: (text) => {
    const activityText = cutActivityText(text);
    settings.activityText.write(activityText);
    set({ activityText });
  },
  setActiveServerId: (id) => {
    settings.activeServerId.write(id);
    set({ activeServerId: id });
  },
  // The messages belong to the active channel: another channel starts with an empty list, so a load
  // that fails or never comes can not leave one channel's rows under another.
  setActiveChannelId: (id) => {
    settings.activeChannelId.write(id);
    set((state) =>
      sameId(state.activeChannelId, id) ? { activeChannelId: id } : { activeChannelId: id, messages: [] },
    );
  },
  setActiveZone: (activeZone) => set({ activeZone }),
  setVoiceFocusOpen: (voiceFocusOpen) => set({ voiceFocusOpen }),
});

/** A store of its own, restored from storage as it is now; the application uses `useClientStore`. */
export function createClientStore() {
  return createStore<ClientState>()(clientStoreCreator);
}

/** The one shared store. Views select from it; code outside views calls `getState()` when it runs. */
export const useClientStore = create<ClientState>()(clientStoreCreator);

/** Empties what belongs to the signed-in account; settings stay, the active ids' keys are removed. */
export function forgetAccount(state: ClientState = useClientStore.getState()): void {
  state.setSession(null);
  state.setUser(null);
  state.setServers([]);
  state.setChannels([]);
  state.setMessages([]);
  state.setMentionCounts([]);
  state.setActiveServerId(null);
  state.setActiveChannelId(null);
  state.setActiveZone('server');
  state.setVoiceFocusOpen(false);
}

registerAccountReset('client', () => forgetAccount());
