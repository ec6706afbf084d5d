import { SendHorizontal, UsersRound } from 'lucide-react';
import { useMemo, useRef, useState, type FormEvent } from 'react';
import type { DmChannel } from '../../core/api';
import { useClientStore } from '../../core/store';
import { IconButton } from '../../core/ui';
import { hasVisibleCharacters } from '../composer';
import { useFriendsStore } from '../homeBase';
import { parseSearchQuery } from '../search';
import { conversationEntries } from './conversationEntries';
import { ConversationAvatar } from './ConversationAvatar';
import { ConversationEntryRow, type EntryContext } from './ConversationEntryRow';
import { ConversationHeader } from './ConversationHeader';
import { conversationShortName, conversationTitle, isGroupConversation } from './conversationNames';
import { matchesConversationSearch } from './conversationSearch';
import { sendDraft, setDraft, setGroupDialogOpen } from './conversationsController';
import { useConversationsStore } from './conversationsStore';
import { useBottomStick } from './useBottomStick';

function Introduction({ conversation }: { conversation: DmChannel }) {
  const title = conversationTitle(conversation);
  return (
    <div className="dmv-intro">
      <ConversationAvatar conversation={conversation} size={72} />
      <h2>{title}</h2>
      <p>
        {isGroupConversation(conversation)
          ? 'Это начало вашего группового чата.'
          : `Это начало истории ваших сообщений с ${conversationShortName(conversation)}.`}
      </p>
    </div>
  );
}

function useShownMessages(conversation: DmChannel, query: string) {
  const messages = useConversationsStore((state) => state.messages);
  const user = useClientStore((state) => state.user);
  return useMemo(() => {
    if (query.trim() === '') return messages;
    const parsed = parseSearchQuery(query);
    const people = {
      ownUserId: user?.id ?? null,
      ownUsername: user?.username ?? '',
      title: conversationTitle(conversation),
    };
    return messages.filter((message) => matchesConversationSearch(message, parsed, people));
  }, [messages, query, user, conversation]);
}

function Feed({ conversation, query }: { conversation: DmChannel; query: string }) {
  const user = useClientStore((state) => state.user);
  const shown = useShownMessages(conversation, query);
  const feed = useRef<HTMLDivElement>(null);
  const onScroll = useBottomStick(feed, shown);
  const context: EntryContext = { conversation, user };
  const searching = query.trim() !== '';
  return (
    <div className="dmv-feed" ref={feed} onScroll={onScroll}>
      {!searching && <Introduction conversation={conversation} />}
      {searching && shown.length === 0 && <p className="dmv-empty">Ничего не найдено</p>}
      <ol className="dmv-entries">
        {conversationEntries(shown, new Date()).map((entry) =>
          entry.kind === 'day' ? (
            <li key={entry.key} className="dmv-day">
              {entry.label}
            </li>
          ) : (
            <ConversationEntryRow
              key={entry.key}
              message={entry.message}
              compact={entry.compact}
              context={context}
            />
          ),
        )}
      </ol>
    </div>
  );
}

function ConversationComposer({ conversation }: { conversation: DmChannel }) {
  const draft = useConversationsStore((state) => state.draft);
  const hasFriends = useFriendsStore((state) => state.friends.length > 0);
  const canSend = hasVisibleCharacters(draft);
  const submit = (event: FormEvent) => {
    event.preventDefault();
    void sendDraft();
  };
  return (
    <form className="dmv-composer" onSubmit={submit}>
      <IconButton
        label="Групповой чат"
        icon={<UsersRound size={18} aria-hidden="true" />}
        disabled={!hasFriends}
        onClick={() => setGroupDialogOpen(true)}
      />
      <input
        className="dmv-input"
        aria-label="Сообщение"
        placeholder={`Написать ${conversationShortName(conversation)}`}
        value={draft}
        onChange={(event) => setDraft(event.target.value)}
      />
      <button
        type="submit"
        className="icon-button"
        title="Отправить"
        aria-label="Отправить"
        disabled={!canSend}
      >
        <SendHorizontal size={18} aria-hidden="true" />
      </button>
    </form>
  );
}

/** One open conversation; the home zone mounts a fresh view for each, so search starts closed. */
export function ConversationView({ conversation }: { conversation: DmChannel }) {
  const [searchOpen, setSearchOpen] = useState(false);
  const [query, setQuery] = useState('');
  const search = { open: searchOpen, query, setOpen: setSearchOpen, setQuery };
  return (
    <section className="conversation-view" aria-label={`Диалог: ${conversationTitle(conversation)}`}>
      <ConversationHeader conversation={conversation} search={search} />
      <Feed conversation={conversation} query={query} />
      <ConversationComposer conversation={conversation} />
    </section>
  );
}
