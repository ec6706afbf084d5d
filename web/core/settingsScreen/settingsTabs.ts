import type { ComponentType } from 'react';

export const SETTINGS_TABS = ['account', 'profile', 'voice', 'notifications', 'security', 'support'] as const;

export type SettingsTab = (typeof SETTINGS_TABS)[number];

export const SETTINGS_TAB_LABELS: Readonly<Record<SettingsTab, string>> = {
  account: 'Аккаунт',
  profile: 'Профиль',
  voice: 'Голос и видео',
  notifications: 'Уведомления',
  security: 'Безопасность',
  support: 'Поддержка',
};

/**
 * What each tab shows, top to bottom. The application's composition fills it, because most of
 * the cards belong to features that core must not import.
 */
export type SettingsTabContents = Readonly<Record<SettingsTab, readonly ComponentType[]>>;
