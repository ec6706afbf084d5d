import type { Message } from '../../core/api';
import type { ContextMenuEntry } from '../../core/ui';
import { toggleBookmark } from '../bookmarks';
import { setForwardSource, setReplyTarget } from '../composer';
import { deleteOwnMessage, startEdit } from '../composer';
import { togglePin } from '../pins';
import { openReactionPicker } from '../reactions';

export interface MessageMenuContext {
  message: Message;
  x: number;
  y: number;
  isOwn: boolean;
  bookmarked: boolean;
  pinned: boolean;
}

function copy(text: string): void {
  navigator.clipboard?.writeText(text).catch(() => undefined);
}

export function messageMenuEntries({ message, x, y, isOwn, bookmarked, pinned }: MessageMenuContext) {
  const entries: ContextMenuEntry[] = [
    { label: 'Ответить', onSelect: () => setReplyTarget(message.id) },
    { label: 'Переслать', onSelect: () => setForwardSource(message.id) },
    { label: 'Добавить реакцию', onSelect: () => openReactionPicker({ x, y, messageId: message.id }) },
    { label: 'Копировать текст', onSelect: () => copy(message.content) },
    { label: 'Копировать ID сообщения', onSelect: () => copy(message.id) },
    { label: bookmarked ? 'Убрать закладку' : 'В закладки', onSelect: () => toggleBookmark(message.id) },
    { label: pinned ? 'Открепить' : 'Закрепить', onSelect: () => void togglePin(message.id) },
  ];
  if (isOwn) {
    entries.push(
      { kind: 'separator' },
      { label: 'Редактировать', onSelect: () => startEdit(message.id) },
      { label: 'Удалить', danger: true, onSelect: () => void deleteOwnMessage(message.id) },
    );
  }
  return entries;
}
