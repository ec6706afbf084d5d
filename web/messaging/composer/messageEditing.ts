// Editing and deleting the user's own messages from the message menu.
import { create } from 'zustand';
import { deleteMessage, updateMessage } from '../../core/api';
import { sameId } from '../../core/ids';
import { applyLiveChange, applyPinChange, pinChangeOfMessage } from '../../core/realtime';
import { useClientStore } from '../../core/store';
import { useServerStore } from '../../servers/serverStore';
import { requireAccessToken } from '../../core/auth';
import { useComposerStore } from './composerStore';
import { applyMentionMap, mentionsForDisplay } from './mentionMap';
import { registerAccountReset } from '../../core/accountScope';

export interface EditTarget {
  messageId: string;
  initialText: string;
}

export const useEditStore = create<{ editing: EditTarget | null }>()(() => ({ editing: null }));

/** Opens the edit dialog with mention tokens shown as names; each conversion is remembered so the
 * save turns the names back into tokens. */
export function startEdit(messageId: string): void {
  const { messages, user } = useClientStore.getState();
  const message = messages.find((candidate) => sameId(candidate.id, messageId));
  if (!message) return;
  const { members, roles } = useServerStore.getState();
  const { text, map } = mentionsForDisplay(message.content, { user, members, roles });
  const mentionMap = new Map([...useComposerStore.getState().mentionMap, ...map]);
  useComposerStore.setState({ mentionMap });
  useEditStore.setState({ editing: { messageId: message.id, initialText: text } });
}

export function closeEdit(): void {
  useEditStore.setState({ editing: null });
}

/** Receives the trimmed text; a failure rejects so the dialog shows it. */
export async function saveEdit(messageId: string, text: string): Promise<void> {
  const token = requireAccessToken();
  const content = applyMentionMap(text, useComposerStore.getState().mentionMap);
  const updated = await updateMessage(token, messageId, content);
  applyLiveChange({ op: 'message.update', message: updated });
  applyPinChange(pinChangeOfMessage('message.update', updated));
}

/** No confirmation; the row goes once the service has deleted it, and a failure changes nothing. */
export async function deleteOwnMessage(messageId: string): Promise<void> {
  const message = useClientStore.getState().messages.find((candidate) => sameId(candidate.id, messageId));
  if (!message) return;
  try {
    await deleteMessage(requireAccessToken(), messageId);
  } catch {
    return;
  }
  applyLiveChange({ op: 'message.delete', message });
  applyPinChange(pinChangeOfMessage('message.delete', message));
}

registerAccountReset('editDialog', closeEdit);
