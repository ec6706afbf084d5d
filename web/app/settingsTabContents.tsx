import { PasswordForm } from '../core/auth';
import { SessionDrawer } from '../core/auth';
import { NotificationModeCard, SoundSettings } from '../core/notifications';
import { PresenceSettingsCard } from '../core/presence';
import { AccountForm } from '../core/settingsScreen';
import { ProfileSettingsCard } from '../core/settingsScreen';
import { SettingsOverlay } from '../core/settingsScreen';
import { SupportCard } from '../core/support';
import type { SettingsTabContents } from '../core/settingsScreen';
import { MessageDensitySelect } from '../messaging/channel';
import { VoiceVideoSettingsCard } from '../voice/settings';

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
