import { signOut } from '../core/auth';
import { SignInScreen } from '../core/auth';
import { openProfileDialog } from '../core/ownProfileEditor';
import { ProfileEditDialog } from '../core/ownProfileEditor';
import { AccountBar } from './shell';
import type { ShellSlots } from './shell';
import { UpdatePill } from '../core/updates';
import { guarded } from '../core/ui';
import { manualWhatsNew } from '../core/updates';
import { WhatsNewDialog } from '../core/updates';
import { ChannelView } from '../messaging/channel';
import { GroupDmDialog } from '../messaging/conversations';
import { ShortcutsDialog } from '../messaging/header';
import { HomeZone } from '../messaging/home';
import { ProfileDialog } from '../messaging/userProfile';
import { fillProfileSections } from '../messaging/userProfile';
import { CatalogueOverlay } from '../servers/catalogue';
import { ChannelDialogs } from '../servers/channels';
import { ChannelPanel } from '../servers/channels';
import { ImageUploadField } from '../servers/imageUpload';
import { FuelDialog } from '../servers/levels';
import { MemberList } from '../servers/members';
import { ModerationDialogs } from '../servers/moderation';
import { ModerationSection } from '../servers/moderation';
import { MemberRoleChips } from '../servers/roles';
import { FirstRunScreen } from '../servers/onboarding';
import { InviteLinkDialog } from '../servers/onboarding';
import { ServerRail } from '../servers/rail';
import { QuickSwitcher } from '../servers/quickSwitcher';
import { HomeAdBlock } from '../shop/HomeAdBlock';
import { QuestsOverlay } from '../shop/QuestsOverlay';
import { ShopOverlay } from '../shop/ShopOverlay';
import { openSubscriptionDialog } from '../shop/subscriptionController';
import { SubscriptionDialog } from '../shop/SubscriptionDialog';
import { ScreenPickerDialog } from '../voice/screen';
import { useOwnMedia } from '../voice/screen';
import { ScreenTiles } from '../voice/tiles';
import { JoinedVoiceBlock } from '../voice/views';
import { VoiceJoinPill } from '../voice/views';
import { VoiceBar } from '../voice/views';
import { VoiceParticipantList } from '../voice/views';
import { VoiceToggles } from '../voice/views';
import { SettingsZone } from './settingsTabContents';

// Which feature fills which region of the shell. A feature that lands replaces its placeholder
// here; its dialogs go into `Dialogs`, one line each.
// The application loads this module only once a session exists (signedInSlots.tsx), so what is
// wired here stays out of the sign-in screen's start.

// The profile dialog's server-zone sections: the owner's role chips and the moderation controls.
fillProfileSections({ Roles: MemberRoleChips, Moderation: ModerationSection });

function ShellAccountBar() {
  const { sharingScreen, cameraOn } = useOwnMedia();
  return (
    <AccountBar
      voiceToggles={<VoiceToggles />}
      sharingScreen={sharingScreen}
      cameraOn={cameraOn}
      onOpenSubscription={openSubscriptionDialog}
      onOpenProfile={openProfileDialog}
      onOpenWhatsNew={() => void manualWhatsNew()}
      onSignOut={() => void signOut()}
    />
  );
}

function ShellChannelPanel() {
  return <ChannelPanel belowVoiceChannel={VoiceParticipantList} />;
}

function ShellChat() {
  return (
    <>
      <ScreenTiles />
      <ChannelView VoiceJoin={VoiceJoinPill} />
    </>
  );
}

function ShellProfileEditDialog() {
  return <ProfileEditDialog ImageField={ImageUploadField} />;
}

// Each dialog under its own boundary: one that fails to draw leaves the others and the window working.
const dialogs = Object.entries({
  ChannelDialogs,
  InviteLinkDialog,
  QuickSwitcher,
  GroupDmDialog,
  ProfileDialog,
  ProfileEditDialog: ShellProfileEditDialog,
  WhatsNewDialog,
  ModerationDialogs,
  SubscriptionDialog,
  ScreenPickerDialog,
  ShortcutsDialog,
  FuelDialog,
}).map(([name, Dialog]) => ({ name, Dialog: guarded(name, Dialog, 'floating') }));

function Dialogs() {
  return (
    <>
      {dialogs.map(({ name, Dialog }) => (
        <Dialog key={name} />
      ))}
    </>
  );
}

export const shellSlots: ShellSlots = {
  SignIn: SignInScreen,
  FirstRun: FirstRunScreen,
  Rail: () => <ServerRail updatePill={<UpdatePill />} />,
  Home: HomeZone,
  HomeAd: HomeAdBlock,
  ChannelPanel: ShellChannelPanel,
  JoinedVoice: JoinedVoiceBlock,
  AccountBar: ShellAccountBar,
  Chat: ShellChat,
  VoiceBar,
  MemberList,
  Overlays: {
    discover: CatalogueOverlay,
    shop: ShopOverlay,
    settings: SettingsZone,
    quests: QuestsOverlay,
  },
  Dialogs,
};
