import type { ComponentType } from 'react';
import { signOut } from '../auth/session';
import { SignInScreen } from '../auth/SignInScreen';
import { CatalogueOverlay } from '../../servers/catalogue/CatalogueOverlay';
import { ChannelDialogs } from '../../servers/channels/ChannelDialogs';
import { ChannelPanel } from '../../servers/channels/ChannelPanel';
import { MemberList } from '../../servers/members/MemberList';
import { FirstRunScreen } from '../../servers/onboarding/FirstRunScreen';
import { InviteLinkDialog } from '../../servers/onboarding/InviteLinkDialog';
import { ServerRail } from '../../servers/rail/ServerRail';
import { QuickSwitcher } from '../../servers/switcher/QuickSwitcher';
import { ChannelView } from '../../messaging/channel/ChannelView';
import { AccountBar } from './AccountBar';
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
  FirstRun: FirstRunScreen,
  Rail: () => <ServerRail />,
  Home: placeholder('home'),
  HomeAd: Empty,
  ChannelPanel,
  JoinedVoice: Empty,
  AccountBar: ShellAccountBar,
  Chat: ChannelView,
  VoiceBar: Empty,
  MemberList,
  Overlays: {
    discover: CatalogueOverlay,
    shop: overlayPlaceholder('shop'),
    settings: overlayPlaceholder('settings'),
    quests: overlayPlaceholder('quests'),
  },
  Dialogs: () => (
    <>
      <ChannelDialogs />
      <InviteLinkDialog />
      <QuickSwitcher />
    </>
  ),
};
