export { PROFILE_SAVE_FAILED, PROFILE_SAVED } from './accountForm';
export { AccountForm } from './AccountForm';
export { type FormNotice, Notice } from './Notice';
export { ProfileSettingsCard } from './ProfileSettingsCard';
export { SettingsOverlay } from './SettingsOverlay';
export { type SettingsTabContents } from './settingsTabs';
