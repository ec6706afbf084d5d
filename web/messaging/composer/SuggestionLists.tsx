import { useComposerStore } from './composerStore';
import { pickEmojiSuggestion, pickMention, pickSlashCommand } from './composerController';

function TabHint({ first }: { first: boolean }) {
  return first ? <kbd className="suggestion-hint">Tab</kbd> : null;
}

export function SuggestionLists() {
  const { mention, slash, emoji } = useComposerStore((state) => state.suggestions);
  return (
    <>
      {mention && (
        <div className="composer-suggestions is-mentions" role="listbox" aria-label="Участники и роли">
          <h3>Участники и роли</h3>
          {mention.entries.map((entry, index) => (
            <button
              key={`${entry.kind}:${entry.id}`}
              type="button"
              className="suggestion"
              onMouseDown={(event) => event.preventDefault()}
              onClick={() => pickMention(entry)}
            >
              <span style={entry.color ? { color: entry.color } : undefined}>@{entry.label}</span>
              <span className="suggestion-side">{entry.sideText}</span>
              <TabHint first={index === 0} />
            </button>
          ))}
        </div>
      )}
      {slash.length > 0 && (
        <div className="composer-suggestions is-commands" role="listbox" aria-label="Команды">
          <h3>Команды</h3>
          {slash.map((command, index) => (
            <button
              key={command.name}
              type="button"
              className="suggestion"
              onMouseDown={(event) => event.preventDefault()}
              onClick={() => pickSlashCommand(command)}
            >
              <span>/{command.name}</span>
              <span className="suggestion-side">{command.description}</span>
              <TabHint first={index === 0} />
            </button>
          ))}
        </div>
      )}
      {emoji && (
        <div className="composer-suggestions is-emoji" role="listbox" aria-label="Эмодзи">
          {emoji.entries.map((entry, index) => (
            <button
              key={entry}
              type="button"
              className="suggestion"
              onMouseDown={(event) => event.preventDefault()}
              onClick={() => pickEmojiSuggestion(entry)}
            >
              <span>{entry}</span>
              <TabHint first={index === 0} />
            </button>
          ))}
        </div>
      )}
    </>
  );
}
