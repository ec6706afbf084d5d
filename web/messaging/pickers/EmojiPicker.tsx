import { Clock } from 'lucide-react';
import {
  memo,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type CSSProperties,
  type MouseEvent,
  type ReactNode,
} from 'react';
import type { ServerEmoji } from '../../core/api';
import { EMOJI_CATEGORIES } from './emojiCategories';
import { entryButton, type PickerEntry } from './entryButton';
import { searchEmoji } from './emojiSearch';
import { useGridsFilledAfterFirstSight } from './firstSight';
import { recentEmojis } from './recents';

export interface EmojiPickerProps {
  /** The active server's own emoji; empty where they are not offered. */
  serverEmojis: readonly ServerEmoji[];
  /** A Unicode emoji, or ":" + name + ":" for a server emoji. */
  onPick(emoji: string): void;
}

const COLUMNS = 8;

interface SectionProps {
  title: string;
  /** How many entries the section holds, so it takes its place before it is laid out. */
  count: number;
  icon?: ReactNode;
  children: ReactNode;
}

function Section({ title, count, icon, children }: SectionProps) {
  const rows = { '--emoji-rows': Math.ceil(count / COLUMNS) } as CSSProperties;
  return (
    <section className="emoji-picker-section" aria-label={title} style={rows}>
      <h3 className="emoji-picker-heading">
        {icon}
        {title}
      </h3>
      {children}
    </section>
  );
}

/** One click handler per grid instead of one per button keeps the opening render small. */
const pickFrom = (onPick: (emoji: string) => void) => (event: MouseEvent<HTMLDivElement>) => {
  const button = (event.target as Element).closest<HTMLElement>('[data-pick]');
  if (button?.dataset.pick) onPick(button.dataset.pick);
};

function Grid({ entries, onPick }: { entries: readonly PickerEntry[]; onPick(emoji: string): void }) {
  const grid = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    grid.current?.replaceChildren(...entries.map(entryButton));
  }, [entries]);
  return <div ref={grid} className="emoji-picker-grid" onClick={pickFrom(onPick)} />;
}

// The categories never change, so their buttons are built once as markup that the browser parses
// in one go, instead of 200 elements React creates and compares at every opening. The table holds
// only emoji characters, nothing that markup would read differently.
const categoryMarkup = (emoji: readonly string[]) =>
  emoji
    .map(
      (entry) =>
        `<button type="button" class="emoji-picker-item" title="${entry}" data-pick="${entry}">${entry}</button>`,
    )
    .join('');

const CATEGORY_GRIDS = EMOJI_CATEGORIES.map((category) => ({
  ...category,
  markup: categoryMarkup(category.emoji),
}));

// A category still waiting for its buttons keeps its height (class `is-pending`), so the picker
// looks the same at first sight and the scrollbar does not jump when they arrive.
const Categories = memo(function Categories({ onPick }: { onPick(emoji: string): void }) {
  const grids = useRef<(HTMLDivElement | null)[]>([]);
  const filled = useGridsFilledAfterFirstSight(grids, '.emoji-picker-scroll');
  return CATEGORY_GRIDS.map((category, index) => (
    <Section key={category.name} title={category.name} count={category.emoji.length}>
      <div
        ref={(grid) => {
          grids.current[index] = grid;
        }}
        className={index < filled ? 'emoji-picker-grid' : 'emoji-picker-grid is-pending'}
        onClick={pickFrom(onPick)}
        dangerouslySetInnerHTML={{ __html: index < filled ? category.markup : '' }}
      />
    </Section>
  ));
});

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
        <Section title="Недавние" count={recent.length} icon={<Clock size={14} aria-hidden />}>
          <Grid entries={recent} onPick={onPick} />
        </Section>
      )}
      <Categories onPick={onPick} />
    </>
  );
}

function Results({ query, onPick }: { query: string; onPick(emoji: string): void }) {
  const found = useMemo(() => searchEmoji(query), [query]);
  return (
    <Section title="Результаты" count={found.length}>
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
  // Kept while unchanged, so a render for another reason does not rebuild the grids' buttons.
  const server = useMemo(
    () => (wanted ? serverEmojis.filter((emoji) => emoji.name.toLowerCase().includes(wanted)) : serverEmojis),
    [wanted, serverEmojis],
  );
  const recentShown = useMemo(() => recentEntries(recent, serverEmojis), [recent, serverEmojis]);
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
          <Section title="Эмодзи сервера" count={server.length}>
            <Grid entries={server} onPick={onPick} />
          </Section>
        )}
        {wanted ? (
          <Results query={wanted} onPick={onPick} />
        ) : (
          <Browse recent={recentShown} onPick={onPick} />
        )}
      </div>
    </div>
  );
}
