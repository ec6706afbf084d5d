import type { ComponentType } from 'react';
import { EmptySlot, type ShellSlots } from '../slots';

/** A slot that shows only which one it is, so shell tests need no feature. */
export const markerSlot =
  (name: string): ComponentType =>
  () => <div data-testid={name} />;

/** Every slot filled with its marker; overlays and dialogs empty unless overridden. */
export function markerSlots(overrides: Partial<ShellSlots> = {}): ShellSlots {
  return {
    SignIn: markerSlot('sign-in'),
    FirstRun: markerSlot('first-run'),
    Rail: markerSlot('rail'),
    Home: markerSlot('home'),
    HomeAd: EmptySlot,
    ChannelPanel: markerSlot('channels'),
    JoinedVoice: EmptySlot,
    AccountBar: markerSlot('account-bar'),
    Chat: markerSlot('chat'),
    VoiceBar: EmptySlot,
    MemberList: markerSlot('members'),
    Overlays: { discover: EmptySlot, shop: markerSlot('shop'), settings: EmptySlot, quests: EmptySlot },
    Dialogs: EmptySlot,
    ...overrides,
  };
}
