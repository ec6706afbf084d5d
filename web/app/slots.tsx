import { signOut } from '../core/auth/session';
import { SignInScreen } from '../core/auth/SignInScreen';
import { openProfileDialog } from '../core/profileDialog/profileDialogStore';
import { ProfileEditDialog } from '../core/profileDialog/ProfileEditDialog';
import { AccountBar } from '../core/shell/AccountBar';
import type { ShellSlots } from '../core/shell/slots';
import { UpdatePill } from '../core/updates/UpdatePill';
import { guarded } from '../core/ui/PartBoundary';
import { manualWhatsNew } from '../core/updates/whatsNew';
import { WhatsNewDialog } from '../core/updates/WhatsNewDialog';
import { ChannelView } from '../messaging/channel/ChannelView';
import { GroupDmDialog } from '../messaging/conversations/GroupDmDialog';
import { ShortcutsDialog } from '../messaging/header/ShortcutsDialog';
import { HomeZone } from '../messaging/home/HomeZone';
import { ProfileDialog } from '../messaging/profile/ProfileDialog';
import { fillProfileSections } from '../messaging/profile/profileSections';
import { CatalogueOverlay } from '../servers/catalogue/CatalogueOverlay';
import { ChannelDialogs } from '../servers/channels/ChannelDialogs';
import { ChannelPanel } from '../servers/channels/ChannelPanel';
import { ImageUploadField } from '../servers/imageUpload/ImageUploadField';
import { FuelDialog } from '../servers/levels/FuelDialog';
import { MemberList } from '../servers/members/MemberList';
import { ModerationDialogs } from '../servers/moderation/ModerationDialogs';
import { ModerationSection } from '../servers/moderation/ModerationSection';
import { MemberRoleChips } from '../servers/roles/MemberRoleChips';
import { FirstRunScreen } from '../servers/onboarding/FirstRunScreen';
import { InviteLinkDialog } from '../servers/onboarding/InviteLinkDialog';
import { ServerRail } from '../servers/rail/ServerRail';
import { QuickSwitcher } from '../servers/switcher/QuickSwitcher';
import { HomeAdBlock } from '../shop/HomeAdBlock';
import { QuestsOverlay } from '../shop/QuestsOverlay';
import { ShopOverlay } from '../shop/ShopOverlay';
import { openSubscriptionDialog } from '../shop/subscriptionController';
import { SubscriptionDialog } from '../shop/SubscriptionDialog';
import { ScreenPickerDialog } from '../voice/screen/ScreenPicker';
import { useOwnMedia } from '../voice/screen/useOwnMedia';
import { ScreenTiles } from '../voice/tiles/ScreenTiles';
import { JoinedVoiceBlock } from '../voice/views/JoinedVoiceBlock';
import { VoiceJoinPill } from '../voice/views/VoiceJoinPill';
import { VoiceBar } from '../voice/views/VoiceBar';
import { VoiceParticipantList } from '../voice/views/VoiceParticipantList';
import { VoiceToggles } from '../voice/views/VoiceToggles';
import { SettingsZone } from './settingsTabs';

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
