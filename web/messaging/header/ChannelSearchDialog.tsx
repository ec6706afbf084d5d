import { useMemo } from 'react';
import { useClientStore } from '../../core/store';
import { useServerStore } from '../../servers/serverStore';
import { DialogFrame } from '../../core/ui';
import { closeHeaderDialog, useHeaderStore } from './headerStore';
import { searchChannelMessages } from '../search';
import { MessageResultList } from '../search';
import { isEmptyQuery, parseSearchQuery } from '../search';

const HINTS = [
  'from:имя',
  'mentions:имя',
  'has:link|image|video|file',
  'before:2026-07-01',
  'after:2026-07-01',
];

function SearchResults({ text }: { text: string }) {
  const messages = useClientStore((state) => state.messages);
  const user = useClientStore((state) => state.user);
  const members = useServerStore((state) => state.members);
  const query = useMemo(() => parseSearchQuery(text), [text]);
  const results = useMemo(
    () => searchChannelMessages(messages, query, { ownUser: user, members }),
    [messages, query, user, members],
  );
  if (isEmptyQuery(query)) return <p className="search-empty">Введите текст или оператор для поиска</p>;
  if (results.length === 0) return <p className="search-empty">Сообщения не найдены</p>;
  return <MessageResultList messages={results} className="search-results" onPicked={closeHeaderDialog} />;
}

/** Search among the active channel's loaded messages; the service is never asked. */
export function ChannelSearchDialog() {
  const text = useHeaderStore((state) => state.searchText);
  return (
    <DialogFrame title="Поиск по сообщениям" className="search-dialog" onClose={closeHeaderDialog}>
      <input
        type="search"
        className="search-field"
        aria-label="Поиск в канале"
        placeholder="Поиск в канале: текст или from: has: mentions: before: after:"
        value={text}
        autoFocus
        onChange={(event) => useHeaderStore.setState({ searchText: event.target.value })}
      />
      <div className="search-hints">
        {HINTS.map((hint) => (
          <code key={hint}>{hint}</code>
        ))}
      </div>
      <SearchResults text={text} />
    </DialogFrame>
  );
}
