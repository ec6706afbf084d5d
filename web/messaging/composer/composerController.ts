// What the composer does as the user types and picks suggestions and panels.
import { sendTyping } from '../../core/api';
import { currentAccessToken } from '../../core/auth';
import { draftSetting } from '../../core/settings';
import { useClientStore } from '../../core/store';
import { useServerStore } from '../../servers/serverStore';
import { searchEmoji } from '../pickers';
import { recordRecentEmoji } from '../pickers';
import { TYPING_INTERVAL_MS } from './composerLimits';
import { NO_SUGGESTIONS, useComposerStore, type ComposerPanel, type Suggestions } from './composerStore';
import { emojiQuery, insertEmoji, MAX_EMOJI_SUGGESTIONS } from './emojiSuggestions';
import {
  insertMention,
  mentionQuery,
  mentionSuggestions,
  type MentionSuggestion,
} from './mentionSuggestions';
import { pickedSlashDraft, slashSuggestions, type SlashCommand } from './slashCommands';

function suggestionsFor(text: string): Suggestions {
  const { members, roles } = useServerStore.getState();
  const mention = mentionQuery(text);
  const mentionEntries = mention ? mentionSuggestions(mention.query, roles, members) : [];
  const emoji = emojiQuery(text);
  const emojiEntries = emoji ? searchEmoji(emoji.query, MAX_EMOJI_SUGGESTIONS) : [];
  return {
    mention: mention && mentionEntries.length > 0 ? { query: mention, entries: mentionEntries } : null,
    slash: slashSuggestions(text),
    emoji: emoji && emojiEntries.length > 0 ? { query: emoji, entries: emojiEntries } : null,
  };
}

/** Sets the draft and keeps it under the active channel's key (removed when blank). */
export function setDraft(text: string): void {
  useComposerStore.setState({ draft: text });
  const channelId = useClientStore.getState().activeChannelId;
  if (channelId) draftSetting(channelId).write(text);
}

function announceTyping(text: string, now: number): void {
  if (text.trim() === '') return;
  const token = currentAccessToken();
  const activeChannelId = useClientStore.getState().activeChannelId;
  if (!token || !activeChannelId) return;
  if (now - useComposerStore.getState().lastTypingAt < TYPING_INTERVAL_MS) return;
  useComposerStore.setState({ lastTypingAt: now });
  sendTyping(token, activeChannelId).catch(() => undefined);
}

/** Every edit of the input: the draft, its suggestions and the typing announcement. */
export function changeDraft(text: string, now: number = Date.now()): void {
  setDraft(text);
  useComposerStore.setState({ suggestions: suggestionsFor(text) });
  announceTyping(text, now);
}

/** A channel change shows that channel's stored draft; the old channel's stays stored as it was. */
export function loadDraftForChannel(channelId: string | null): void {
  useComposerStore.setState({
    draft: channelId ? draftSetting(channelId).read() : '',
    replyTargetId: null,
    forwardSourceId: null,
    suggestions: NO_SUGGESTIONS,
  });
}

export function pickMention(entry: MentionSuggestion): void {
  const { draft, mentionMap } = useComposerStore.getState();
  const query = mentionQuery(draft);
  if (!query) return;
  const map = new Map(mentionMap).set(`@${entry.label}`, entry.token);
  setDraft(insertMention(draft, query, entry.label));
  useComposerStore.setState({ mentionMap: map, suggestions: NO_SUGGESTIONS });
}

export function pickSlashCommand(command: SlashCommand): void {
  setDraft(pickedSlashDraft(command));
  useComposerStore.setState({ suggestions: NO_SUGGESTIONS });
}

export function pickEmojiSuggestion(emoji: string): void {
  const { draft } = useComposerStore.getState();
  const query = emojiQuery(draft);
  if (!query) return;
  setDraft(insertEmoji(draft, query, emoji));
  recordRecentEmoji(emoji);
  useComposerStore.setState({ suggestions: NO_SUGGESTIONS });
}

export type SuggestionKind = keyof Suggestions;

export function closeSuggestions(kind: SuggestionKind): void {
  const { suggestions } = useComposerStore.getState();
  useComposerStore.setState({ suggestions: { ...suggestions, [kind]: NO_SUGGESTIONS[kind] } });
}

/** Tab and Enter pick the first entry and Escape closes the list, mentions before commands before
 * emoji. Answers whether the key was used, so that a pick never also submits the form. */
export function handleSuggestionKey(key: string): boolean {
  if (key !== 'Tab' && key !== 'Enter' && key !== 'Escape') return false;
  const { mention, slash, emoji } = useComposerStore.getState().suggestions;
  const pick = key !== 'Escape';
  if (mention) {
    if (pick) pickMention(mention.entries[0]!);
    else closeSuggestions('mention');
  } else if (slash.length > 0) {
    if (pick) pickSlashCommand(slash[0]!);
    else closeSuggestions('slash');
  } else if (emoji) {
    if (pick) pickEmojiSuggestion(emoji.entries[0]!);
    else closeSuggestions('emoji');
  } else {
    return false;
  }
  return true;
}

function togglePanel(panel: Exclude<ComposerPanel, null>): void {
  const current = useComposerStore.getState().panel;
  useComposerStore.setState({ panel: current === panel ? null : panel });
}

export const toggleEmojiPanel = (): void => togglePanel('emoji');
export const closeComposerPanel = (): void => useComposerStore.setState({ panel: null });
export const toggleStickerPanel = (): void => togglePanel('sticker');

/** An emoji from the panel goes to the end of the draft, wherever the caret is. */
export function pickPanelEmoji(emoji: string): void {
  setDraft(useComposerStore.getState().draft + emoji);
  recordRecentEmoji(emoji);
  useComposerStore.setState({ panel: null });
}
