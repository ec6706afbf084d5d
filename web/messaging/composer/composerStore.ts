import type { EmojiQuery } from './emojiSuggestions';
import type { MentionQuery, MentionSuggestion } from './mentionSuggestions';
import type { SlashCommand } from './slashCommands';
import { createAccountStore } from '../../core/accountScope';

export type ComposerPanel = 'emoji' | 'sticker' | null;

export interface Suggestions {
  mention: { query: MentionQuery; entries: MentionSuggestion[] } | null;
  slash: SlashCommand[];
  emoji: { query: EmojiQuery; entries: string[] } | null;
}

export const NO_SUGGESTIONS: Suggestions = { mention: null, slash: [], emoji: null };

export interface ComposerState {
  draft: string;
  replyTargetId: string | null;
  forwardSourceId: string | null;
  mentionMap: ReadonlyMap<string, string>;
  suggestions: Suggestions;
  panel: ComposerPanel;
  /** Time of the last typing announcement in ms; 0 lets the next keystroke announce at once. */
  lastTypingAt: number;
  sending: boolean;
}

export const initialComposerState: ComposerState = {
  draft: '',
  replyTargetId: null,
  forwardSourceId: null,
  mentionMap: new Map(),
  suggestions: NO_SUGGESTIONS,
  panel: null,
  lastTypingAt: 0,
  sending: false,
};

export const useComposerStore = createAccountStore<ComposerState>('composer', () => initialComposerState);
