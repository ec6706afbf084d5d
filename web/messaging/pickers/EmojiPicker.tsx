import { Clock } from 'lucide-react';
import { useState, type MouseEvent, type ReactNode } from 'react';
import type { ServerEmoji } from '../../core/api/records';
import { EMOJI_CATEGORIES } from './emojiCategories';
import { searchEmoji } from './emojiSearch';
import { recentEmojis } from './recents';

export interface EmojiPickerProps {
  /** The active server's own emoji; empty where they are not offered. */
  serverEmojis: readonly ServerEmoji[];
  /** A Unicode emoji, or ":" + name + ":" for a server emoji. */
  onPick(emoji: string): void;
}

/** A Unicode emoji, or a server's own emoji. */
type PickerEntry = string | ServerEmoji;

const customText = (emoji: ServerEmoji): string => `:${emoji.name}:`;

function Section({ title, icon, children }: { title: string; icon?: ReactNode; children: ReactNode }) {
  return (
    <section className="emoji-picker-section" aria-label={title}>
      <h3 className="emoji-picker-heading">
        {icon}
        {title}
      </h3>
      {children}
    </section>
  );
}

function EntryButton({ entry }: { entry: PickerEntry }) {
  if (typeof entry === 'string') {
    return (
      <button type="button" className="emoji-picker-item" title={entry} data-pick={entry}>
        {entry}
      </button>
    );
  }
  const text = customText(entry);
  return (
    <button type="button" className="emoji-picker-item is-custom" title={text} data-pick={text}>
      <img src={entry.image_url} alt={text} loading="lazy" decoding="async" />
    </button>
  );
}

/** One click handler per grid instead of one per button keeps the opening render small. */
function Grid({ entries, onPick }: { entries: readonly PickerEntry[]; onPick(emoji: string): void }) {
  const pick = (event: MouseEvent<HTMLDivElement>) => {
    const button = (event.target as Element).closest<HTMLElement>('[data-pick]');
    if (button?.dataset.pick) onPick(button.dataset.pick);
  };
  return (
    <div className="emoji-picker-grid" onClick={pick}>
      {entries.map((entry) => (
        <EntryButton key={typeof entry === 'string' ? entry : entry.id} entry={entry} />
      ))}
    </div>
  );
}

const CUSTOM_TEXT = /^:(.+):$/;

/** A recent server emoji shows only where that server's emoji are offered: elsewhere its text form
 * could be neither drawn nor used. */
function recentEntries(recent: readonly string[], serverEmojis: readonly ServerEmoji[]): PickerEntry[] {
  return recent.flatMap((entry): PickerEntry[] => {
    const name = CUSTOM_TEXT.exec(entry)?.[1];
    if (name === undefined) return [entry];
    const emoji = serverEmojis.find((candidate) => candidate.name === name);
    return emoji ? [emoji] : [];
  });
}

function Browse({ recent, onPick }: { recent: readonly PickerEntry[]; onPick(emoji: string): void }) {
  return (
    <>
      {recent.length > 0 && (
        <Section title="Недавние" icon={<Clock size={14} aria-hidden />}>
          <Grid entries={recent} onPick={onPick} />
        </Section>
      )}
      {EMOJI_CATEGORIES.map((category) => (
        <Section key={category.name} title={category.name}>
          <Grid entries={category.emoji} onPick={onPick} />
        </Section>
      ))}
    </>
  );
}

function Results({ query, onPick }: { query: string; onPick(emoji: string): void }) {
  const found = searchEmoji(query);
  return (
    <Section title="Результаты">
      {found.length > 0 ? (
        <Grid entries={found} onPick={onPick} />
      ) : (
        <p className="emoji-picker-empty">Ничего не найдено</p>
      )}
    </Section>
  );
}

/** The emoji picker of the composer and of the reaction picker. */
export function EmojiPicker({ serverEmojis, onPick }: EmojiPickerProps) {
  const [query, setQuery] = useState('');
  // Read once per opening, so the list does not shift under the pointer while picking.
  const [recent] = useState(recentEmojis);
  const wanted = query.trim().toLowerCase();
  const server = wanted
    ? serverEmojis.filter((emoji) => emoji.name.toLowerCase().includes(wanted))
    : serverEmojis;
  return (
    <div className="emoji-picker">
      <input
        className="emoji-picker-search"
        type="text"
        value={query}
        placeholder="Поиск эмодзи по :имени:"
        aria-label="Поиск эмодзи"
        autoFocus
        onChange={(event) => setQuery(event.target.value)}
      />
      <div className="emoji-picker-scroll">
        {server.length > 0 && (
          <Section title="Эмодзи сервера">
            <Grid entries={server} onPick={onPick} />
          </Section>
        )}
        {wanted ? (
          <Results query={wanted} onPick={onPick} />
        ) : (
          <Browse recent={recentEntries(recent, serverEmojis)} onPick={onPick} />
        )}
      </div>
    </div>
  );
}
