import { create } from 'zustand';
import type { Announcement } from '../api';
import { settings } from '../settings';
import { useClientStore, type Zone } from '../store';
import { isBaseZone } from './layoutGrid';
import { registerAccountReset } from '../accountScope';

// What the application root keeps beside ClientStore: the state of its own screens and dialogs.

export interface ShellState {
  profileLoading: boolean;
  profileLoadError: string | null;
  online: boolean;
  /** The host application's version; empty outside the host and until the host answers. */
  appVersion: string;
  lastBaseZone: 'server' | 'home';
  announcements: Announcement[];
  dismissedAnnouncements: string[];
  onboardingSkipped: boolean;
  whatsNewOpen: boolean;
  quickSwitcherOpen: boolean;
  shortcutsOpen: boolean;
  messageMenuOpen: boolean;
}

export interface ShellActions {
  setProfileLoading(loading: boolean): void;
  setProfileLoadError(text: string | null): void;
  setOnline(online: boolean): void;
  setAppVersion(version: string): void;
  rememberZone(zone: Zone): void;
  setAnnouncements(announcements: Announcement[]): void;
  dismissAnnouncement(id: string): void;
  skipOnboarding(): void;
  setWhatsNewOpen(open: boolean): void;
  setQuickSwitcherOpen(open: boolean): void;
  setShortcutsOpen(open: boolean): void;
  setMessageMenuOpen(open: boolean): void;
}

export function initialShellState(hasSession: boolean): ShellState {
  return {
    profileLoading: hasSession,
    profileLoadError: null,
    online: typeof navigator === 'undefined' ? true : navigator.onLine,
    appVersion: '',
    lastBaseZone: 'home',
    announcements: [],
    dismissedAnnouncements: settings.dismissedAnnouncements.read(),
    onboardingSkipped: settings.onboardingSkipped.read(),
    whatsNewOpen: false,
    quickSwitcherOpen: false,
    shortcutsOpen: false,
    messageMenuOpen: false,
  };
}

export const useShellStore = create<ShellState & ShellActions>()((set, get) => ({
  // Created after ClientStore, so a session moved over from session storage counts as restored.
  ...initialShellState(useClientStore.getState().session !== null),
  setProfileLoading: (profileLoading) => set({ profileLoading }),
  setProfileLoadError: (profileLoadError) => set({ profileLoadError }),
  setOnline: (online) => set({ online }),
  setAppVersion: (appVersion) => set({ appVersion }),
  rememberZone: (zone) => {
    if (isBaseZone(zone)) set({ lastBaseZone: zone });
  },
  setAnnouncements: (announcements) => set({ announcements }),
  dismissAnnouncement: (id) => {
    if (get().dismissedAnnouncements.includes(id)) return;
    const dismissedAnnouncements = [...get().dismissedAnnouncements, id];
    settings.dismissedAnnouncements.write(dismissedAnnouncements);
    set({ dismissedAnnouncements });
  },
  skipOnboarding: () => {
    settings.onboardingSkipped.write(true);
    set({ onboardingSkipped: true });
  },
  setWhatsNewOpen: (whatsNewOpen) => set({ whatsNewOpen }),
  setQuickSwitcherOpen: (quickSwitcherOpen) => set({ quickSwitcherOpen }),
  setShortcutsOpen: (shortcutsOpen) => set({ shortcutsOpen }),
  setMessageMenuOpen: (messageMenuOpen) => set({ messageMenuOpen }),
}));

/** What the shell keeps about the signed-in account: the profile load's failure and open dialogs. */
export function forgetShellAccountState(): void {
  useShellStore.setState({
    profileLoadError: null,
    lastBaseZone: 'home',
    quickSwitcherOpen: false,
    shortcutsOpen: false,
    messageMenuOpen: false,
  });
}

registerAccountReset('shell', forgetShellAccountState);
