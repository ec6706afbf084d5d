import type { ComponentType } from 'react';
import { signOut } from '../auth/session';
import { SignInScreen } from '../auth/SignInScreen';
import { ServerRail } from '../../servers/rail/ServerRail';
import { AccountBar } from './AccountBar';
import { BrandLockup } from './BrandLockup';
import { ErrorBanner } from './ErrorBanner';
import { ThemeSwitcher } from './ThemeSwitcher';
import { closeOverlay } from './zones';

export type OverlayZone = 'discover' | 'shop' | 'settings' | 'quests';

/**
 * The regions of the shell that other features fill. Each is a component without props that reads
 * its own state; a feature replaces its placeholder here when it lands.
 */
export interface ShellSlots {
  SignIn: ComponentType;
  FirstRun: ComponentType;
  Rail: ComponentType;
  Home: ComponentType;
  HomeAd: ComponentType;
  /** Server header and channel list, at the top of the channel panel. */
  ChannelPanel: ComponentType;
  JoinedVoice: ComponentType;
  AccountBar: ComponentType;
  Chat: ComponentType;
  VoiceBar: ComponentType;
  MemberList: ComponentType;
  Overlays: Record<OverlayZone, ComponentType>;
  /** Dialogs of every feature, drawn above everything. */
  Dialogs: ComponentType;
}

const Empty = () => null;

function placeholder(name: string): ComponentType {
  const Placeholder = () => <div className="slot-placeholder" data-slot={name} />;
  Placeholder.displayName = `Placeholder(${name})`;
  return Placeholder;
}

function FirstRunPlaceholder() {
  return (
    <main className="welcome-screen" data-slot="first-run">
      <section className="welcome-panel">
        <BrandLockup />
        <ErrorBanner asError />
        <ThemeSwitcher />
      </section>
    </main>
  );
}

function overlayPlaceholder(title: string): ComponentType {
  const Overlay = () => (
    <section className="zone-overlay-panel" data-slot={title}>
      <button type="button" className="ghost-button" onClick={closeOverlay}>
        Закрыть
      </button>
    </section>
  );
  Overlay.displayName = `Overlay(${title})`;
  return Overlay;
}

function ShellAccountBar() {
  return <AccountBar onSignOut={() => void signOut()} />;
}

export const shellSlots: ShellSlots = {
  SignIn: SignInScreen,
  FirstRun: FirstRunPlaceholder,
  Rail: () => <ServerRail />,
  Home: placeholder('home'),
  HomeAd: Empty,
  ChannelPanel: placeholder('channel-panel'),
  JoinedVoice: Empty,
  AccountBar: ShellAccountBar,
  Chat: placeholder('chat'),
  VoiceBar: Empty,
  MemberList: placeholder('member-list'),
  Overlays: {
    discover: overlayPlaceholder('discover'),
    shop: overlayPlaceholder('shop'),
    settings: overlayPlaceholder('settings'),
    quests: overlayPlaceholder('quests'),
  },
  Dialogs: Empty,
};
