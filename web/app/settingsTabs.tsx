import { PasswordForm } from '../core/auth/PasswordForm';
import { SessionDrawer } from '../core/auth/SessionDrawer';
import { NotificationModeCard, SoundSettings } from '../core/notifications';
import { PresenceSettingsCard } from '../core/presence/PresenceSettingsCard';
import { AccountForm } from '../core/settingsOverlay/AccountForm';
import { ProfileSettingsCard } from '../core/settingsOverlay/ProfileSettingsCard';
import { SettingsOverlay } from '../core/settingsOverlay/SettingsOverlay';
import { SupportCard } from '../core/support/SupportCard';
import type { SettingsTabContents } from '../core/settingsOverlay/settingsTabs';
import { MessageDensitySelect } from '../messaging/channel/MessageDensitySelect';
import { VoiceVideoSettingsCard } from '../voice/settings/VoiceVideoSettingsCard';

// Which card goes into which settings tab, top to bottom, one line each.

function ProfileTab() {
  return <ProfileSettingsCard density={<MessageDensitySelect />} presence={<PresenceSettingsCard />} />;
}

const settingsTabContents: SettingsTabContents = {
  account: [AccountForm, PasswordForm],
  profile: [ProfileTab],
  voice: [VoiceVideoSettingsCard],
  notifications: [NotificationModeCard, SoundSettings],
  security: [SessionDrawer],
  support: [SupportCard],
};

export function SettingsZone() {
  return <SettingsOverlay contents={settingsTabContents} />;
}
