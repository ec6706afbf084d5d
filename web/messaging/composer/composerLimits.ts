import { hasVisibleCharacters } from './invisibleCharacters';

/** Counted in UTF-16 code units, as the text field counts them. */
export const MAX_CONTENT_LENGTH = 4000;
/** One past the limit, so the over-limit state can be reached and shown. */
export const INPUT_CAPACITY = MAX_CONTENT_LENGTH + 1;
export const WARNING_LENGTH = MAX_CONTENT_LENGTH * 0.8;
export const TYPING_INTERVAL_MS = 3000;
export const PREVIEW_LENGTH = 120;

export type CounterLevel = 'normal' | 'warning' | 'over';

export interface CounterState {
  text: string;
  level: CounterLevel;
}

export function counterState(draft: string): CounterState {
  const level: CounterLevel =
    draft.length > MAX_CONTENT_LENGTH ? 'over' : draft.length >= WARNING_LENGTH ? 'warning' : 'normal';
  let text = `${draft.length}/${MAX_CONTENT_LENGTH}`;
  if (level === 'over') text += ' · лимит превышен';
  else if (level === 'warning') text += ' · близко к лимиту';
  if (draft !== '' && !hasVisibleCharacters(draft)) text += ' · нет видимых символов';
  return { text, level };
}

export interface SendConditions {
  channelActive: boolean;
  draft: string;
  pendingAttachments: number;
  forwarding: boolean;
}

export function canSend({ channelActive, draft, pendingAttachments, forwarding }: SendConditions): boolean {
  if (!channelActive || draft.length > MAX_CONTENT_LENGTH) return false;
  return hasVisibleCharacters(draft) || pendingAttachments > 0 || forwarding;
}

/** The first `count` characters, counted by code points so an emoji is never split in half. */
export function firstCharacters(text: string, count: number): string {
  return Array.from(text).slice(0, count).join('');
}

/** "Сообщение в #" and the channel name, cut to 24 characters. */
export function composerPlaceholder(channelName: string | null): string {
  if (channelName === null) return 'Выберите канал';
  const shown = Array.from(channelName).length > 24 ? `${firstCharacters(channelName, 24)}…` : channelName;
  return `Сообщение в #${shown}`;
}
