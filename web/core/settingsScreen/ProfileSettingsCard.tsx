import type { ReactNode } from 'react';
import { ThemeSwitcher } from '../shell';
import { UpdateCheckButton } from '../updates';
import { AccessibilitySettings } from './AccessibilitySettings';

export interface ProfileSettingsCardProps {
  /** The message density choice, which the chat owns. */
  density?: ReactNode;
  /** Status, activity and game detection, which presence owns. */
  presence?: ReactNode;
}

/** "Профиль и настройки": appearance, accessibility and presence, top to bottom. */
export function ProfileSettingsCard({ density, presence }: ProfileSettingsCardProps) {
  return (
    <section className="settings-card profile-settings-card" aria-label="Профиль и настройки">
      <header className="settings-card-head">
        <h3>Профиль и настройки</h3>
        <UpdateCheckButton />
      </header>
      <ThemeSwitcher />
      {density}
      <AccessibilitySettings />
      {presence}
    </section>
  );
}
