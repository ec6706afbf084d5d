import { Search, X } from 'lucide-react';
import type { DmChannel } from '../../core/api';
import { withNameplate } from '../../core/ui';
import { ConversationAvatar } from './ConversationAvatar';
import { IconButton } from '../../core/ui';
import { ServerTagLink } from '../../servers/tags';
import { conversationTitle } from './conversationNames';

export interface ConversationSearchField {
  open: boolean;
  query: string;
  setOpen(open: boolean): void;
  setQuery(query: string): void;
}

function SearchBox({ search }: { search: ConversationSearchField }) {
  if (!search.open) {
    return (
      <IconButton
        label="Поиск по диалогу"
        icon={<Search size={18} aria-hidden="true" />}
        onClick={() => search.setOpen(true)}
      />
    );
  }
  return (
    <div className="conversation-search">
      <input
        type="search"
        aria-label="Поиск по диалогу"
        placeholder="Поиск"
        title="Операторы: from: has:link before: after:"
        autoFocus
        value={search.query}
        onChange={(event) => search.setQuery(event.target.value)}
      />
      <IconButton
        label="Закрыть поиск"
        icon={<X size={16} aria-hidden="true" />}
        onClick={() => {
          search.setQuery('');
          search.setOpen(false);
        }}
      />
    </div>
  );
}

export function ConversationHeader({
  conversation,
  search,
}: {
  conversation: DmChannel;
  search: ConversationSearchField;
}) {
  const title = conversationTitle(conversation);
  return (
    <header className="conversation-header">
      <ConversationAvatar conversation={conversation} size={26} />
      <h1 {...withNameplate('conversation-title', conversation.friend_profile_background_url)}>{title}</h1>
      <ServerTagLink
        tag={conversation.friend_server_tag}
        iconUrl={conversation.friend_server_tag_icon_url}
        serverId={conversation.friend_server_tag_id}
      />
      <SearchBox search={search} />
    </header>
  );
}
