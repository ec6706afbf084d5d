import { useClientStore } from '../../core/store';
import { sameId } from '../../core/ids';
import { usePinsStore } from '../../core/realtime';
import { ContextMenu } from '../../core/ui';
import { useBookmarksStore } from '../bookmarks';
import { closeMessageMenu, useChannelViewStore } from '../channelState';
import { messageMenuEntries } from './messageMenuEntries';

export function MessageMenu() {
  const target = useChannelViewStore((state) => state.menuTarget);
  // Rows of the previous channel stay on screen until the next channel's list arrives; their
  // actions would reach the wrong channel, so they offer none.
  const message = useClientStore((state) =>
    target
      ? state.messages.find(
          (candidate) =>
            sameId(candidate.id, target.messageId) && sameId(candidate.channel_id, state.activeChannelId),
        )
      : undefined,
  );
  const userId = useClientStore((state) => state.user?.id ?? null);
  const bookmarked = useBookmarksStore((state) =>
    state.messageIds.some((id) => sameId(id, target?.messageId)),
  );
  const pinned = usePinsStore((state) => state.pins.some((pin) => sameId(pin.message_id, target?.messageId)));
  if (!target || !message) return null;
  const entries = messageMenuEntries({
    message,
    x: target.x,
    y: target.y,
    isOwn: sameId(message.author_id, userId),
    bookmarked,
    pinned,
  });
  return (
    <ContextMenu
      x={target.x}
      y={target.y}
      entries={entries}
      onClose={closeMessageMenu}
      label="Меню сообщения"
    />
  );
}
