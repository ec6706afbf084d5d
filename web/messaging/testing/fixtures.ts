import type { Message } from '../../core/api/records';
import { usePinsStore, useTypingStore } from '../../core/realtime';
import { useErrorBanner } from '../../core/notices/errorBanner';
import { useClientStore } from '../../core/store/ClientStore';
import {
  channelRecord,
  memberRecord,
  resetServerStores,
  signedInWithServer,
} from '../../servers/testing/fixtures';
import { useServerStore } from '../../servers/serverStore';
import { usePendingAttachmentsStore } from '../attachments/pendingAttachmentsStore';
import { useBookmarksStore } from '../bookmarks/bookmarks';
import { useChannelViewStore } from '../channelState/channelViewStore';
import { initialComposerState, useComposerStore } from '../composer/composerStore';
import { useEditStore } from '../composer/messageEditing';

export function messageRecord(id: string, changes: Partial<Message> = {}): Message {
  return {
    id,
    channel_id: 'c1',
    author_id: 'u-2',
    reply_to_message_id: null,
    content: `текст ${id}`,
    system_kind: null,
    attachments: [],
    created_at: '2026-03-14T10:00:00Z',
    updated_at: null,
    deleted_at: null,
    ...changes,
  };
}

/** User `u-1` signed in on server `s1` with text channels `c1` (active) and `c2`, and member `u-2`. */
export function signedInInChannel(): void {
  resetServerStores();
  useComposerStore.setState(initialComposerState, true);
  useChannelViewStore.setState({
    attachmentsByMessage: {},
    reactionsByMessage: {},
    serverEmojis: [],
    highlightedMessageId: null,
    menuTarget: null,
  });
  usePendingAttachmentsStore.setState({ pending: [] });
  useBookmarksStore.setState({ messageIds: [] });
  usePinsStore.setState({ pins: [] });
  useTypingStore.setState({ table: {} });
  useEditStore.setState({ editing: null });
  useErrorBanner.setState({ text: null });
  signedInWithServer('u-1');
  useClientStore.setState({
    channels: [channelRecord('c1', 's1', { name: 'общий' }), channelRecord('c2', 's1', { name: 'флуд' })],
    activeChannelId: 'c1',
    messages: [],
  });
  useServerStore.setState({ members: [memberRecord('u-1'), { ...memberRecord('u-2'), username: 'boris' }] });
}
