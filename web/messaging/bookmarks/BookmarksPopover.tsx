import { Bookmark } from 'lucide-react';
import { useClientStore } from '../../core/store';
import { jumpToMessage } from '../channelState';
import { bookmarkedMessages } from './bookmarkedMessages';
import { useBookmarksStore } from './bookmarks';
import { closeBookmarks, useBookmarksPopoverStore } from './bookmarksPopoverStore';

function BookmarkList() {
  const messages = useClientStore((state) => state.messages);
  const activeChannelId = useClientStore((state) => state.activeChannelId);
  const ids = useBookmarksStore((state) => state.messageIds);
  const listed = bookmarkedMessages(messages, activeChannelId, ids);
  if (listed.length === 0) return <p className="bookmarks-empty">Нет сохраненных сообщений</p>;
  return (
    <ul className="bookmarks-list">
      {listed.map((message) => (
        <li key={message.id}>
          <button
            type="button"
            className="bookmark-entry"
            onClick={() => {
              jumpToMessage(message.id);
              closeBookmarks();
            }}
          >
            <Bookmark size={14} aria-hidden />
            <span className="bookmark-content">{message.content}</span>
          </button>
        </li>
      ))}
    </ul>
  );
}

/** The bookmarks of the active channel over a backdrop that closes it. */
export function BookmarksPopover() {
  const open = useBookmarksPopoverStore((state) => state.open);
  if (!open) return null;
  return (
    <div className="bookmarks-backdrop" onClick={closeBookmarks}>
      <section
        className="bookmarks-popover"
        role="dialog"
        aria-label="Закладки"
        onClick={(event) => event.stopPropagation()}
      >
        <h2>Закладки</h2>
        <BookmarkList />
      </section>
    </div>
  );
}
