import { create } from 'zustand';
import type { TemplateId } from './templates';
import { registerAccountReset } from '../../core/accountScope';

// What the first-run screen shows, and the two dialogs that hand out an invite link.

export type FirstRunView =
  { kind: 'actions' } | { kind: 'templates' } | { kind: 'name'; templateId: TemplateId } | { kind: 'join' };

export type InviteDialog =
  { kind: 'created'; serverName: string; link: string } | { kind: 'invite'; link: string };

export interface OnboardingState {
  view: FirstRunView;
  inviteDialog: InviteDialog | null;
  setView(view: FirstRunView): void;
  setInviteDialog(dialog: InviteDialog | null): void;
}

export const useOnboardingStore = create<OnboardingState>()((set) => ({
  view: { kind: 'actions' },
  inviteDialog: null,
  setView: (view) => set({ view }),
  setInviteDialog: (inviteDialog) => set({ inviteDialog }),
}));

/** The first-run screen back at its start, with no invite dialog open. */
export function resetOnboarding(): void {
  useOnboardingStore.setState({ view: { kind: 'actions' }, inviteDialog: null });
}

registerAccountReset('onboarding', resetOnboarding);
