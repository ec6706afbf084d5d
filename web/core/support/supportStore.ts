import { create } from 'zustand';
import { registerAccountReset } from '../accountScope';
import type { SupportThread } from '../api';

// The machine's support ticket and the half-written forms around it. The ticket belongs to this
// machine, not to an account (its public token alone opens it), so it outlives signing out.

export const SUPPORT_CATEGORIES = [
  'general',
  'account',
  'billing',
  'moderation',
  'security',
  'legal',
] as const;

export type SupportCategory = (typeof SUPPORT_CATEGORIES)[number];

export const SUPPORT_CATEGORY_LABELS: Readonly<Record<SupportCategory, string>> = {
  general: 'Общий вопрос',
  account: 'Аккаунт',
  billing: 'Платежи',
  moderation: 'Модерация',
  security: 'Безопасность',
  legal: 'Юридическое',
};

export const SUBJECT_MAX = 160;
export const TEXT_MAX = 4000;

export interface SupportState {
  thread: SupportThread | null;
  category: SupportCategory;
  subject: string;
  message: string;
  reply: string;
}

export const emptySupportState: SupportState = {
  thread: null,
  category: 'general',
  subject: '',
  message: '',
  reply: '',
};

export const useSupportStore = create<SupportState>()(() => emptySupportState);

// What the user was writing is the account's; the ticket itself comes back from the stored token.
registerAccountReset('support', () => {
  const { thread } = useSupportStore.getState();
  useSupportStore.setState({ ...emptySupportState, thread });
});

export function editSupport(change: Partial<Omit<SupportState, 'thread'>>): void {
  useSupportStore.setState(change);
}
