// The send of the composer's draft, its attachments, reply target and forward source.
import { accountGuard } from '../../core/accountScope';
import { sendMessage } from '../../core/api';
import { requireAccessToken } from '../../core/auth';
import type { Message } from '../../core/api';
import { sameId } from '../../core/ids';
import { applyLiveChange } from '../../core/realtime';
import { showError } from '../../core/notices';
import { draftSetting } from '../../core/settings';
import { useClientStore } from '../../core/store';
import {
  displayAttachmentsOf,
  isUploading,
  pendingAsDisplay,
  toWireAttachment,
  type PendingAttachment,
} from '../attachments';
import { revokePreview, usePendingAttachmentsStore } from '../attachments';
import { setMessageAttachments } from '../channelState';
import { errorText } from '../../core/api';
import { canSend } from './composerLimits';
import { setDraft } from './composerController';
import { NO_SUGGESTIONS, useComposerStore } from './composerStore';
import { buildMessageContent } from './messageContent';

export const SEND_FAILED = 'Не удалось отправить сообщение';
export const STILL_UPLOADING = 'Файлы ещё загружаются — секунду.';

export const uploadFailedText = (entry: PendingAttachment): string =>
  `Файл «${entry.name}» не загрузился: ${entry.uploadError}. Уберите его или попробуйте снова.`;

export function sendAllowed(): boolean {
  const { draft, forwardSourceId } = useComposerStore.getState();
  return canSend({
    channelActive: useClientStore.getState().activeChannelId !== null,
    draft,
    pendingAttachments: usePendingAttachmentsStore.getState().pending.length,
    forwarding: forwardSourceId !== null,
  });
}

/** The attachment problem that stops a send, or null. */
function attachmentProblem(pending: readonly PendingAttachment[]): string | null {
  const failed = pending.find((entry) => entry.uploadError !== null);
  if (failed) return uploadFailedText(failed);
  return pending.some(isUploading) ? STILL_UPLOADING : null;
}

function forwardContent(forwardSourceId: string | null): string | null {
  if (!forwardSourceId) return null;
  const source = useClientStore.getState().messages.find((message) => sameId(message.id, forwardSourceId));
  return source ? source.content : null;
}

function clearComposer(): void {
  setDraft('');
  usePendingAttachmentsStore.getState().setPending([]);
  useComposerStore.setState({
    mentionMap: new Map(),
    suggestions: NO_SUGGESTIONS,
    replyTargetId: null,
    forwardSourceId: null,
  });
}

/** The answer joins the list unless a live frame brought it first or another channel is open now. */
function appendSent(message: Message, sentAttachments: readonly PendingAttachment[]): void {
  if (!sameId(message.channel_id, useClientStore.getState().activeChannelId)) return;
  applyLiveChange({ op: 'message.create', message });
  if (sentAttachments.length === 0) return;
  const returned = displayAttachmentsOf(message);
  setMessageAttachments(message.id, returned.length > 0 ? returned : sentAttachments.map(pendingAsDisplay));
}

/** Puts the text and files back, ahead of whatever was typed or added while the request was out;
 * reply target, forward source and mention map stay cleared. */
function restore(channelId: string, draft: string, pending: readonly PendingAttachment[]): void {
  const active = sameId(useClientStore.getState().activeChannelId, channelId);
  const typedSince = active ? useComposerStore.getState().draft : draftSetting(channelId).read();
  const text = typedSince.trim() === '' ? draft : `${draft} ${typedSince}`;
  if (active) setDraft(text);
  else draftSetting(channelId).write(text);
  const tray = usePendingAttachmentsStore.getState();
  tray.setPending([...pending, ...tray.pending]);
}

export async function submitComposer(): Promise<void> {
  const { activeChannelId, user } = useClientStore.getState();
  if (!sendAllowed() || !activeChannelId) return;
  useComposerStore.setState({ lastTypingAt: 0 });
  const pending = usePendingAttachmentsStore.getState().pending;
  const problem = attachmentProblem(pending);
  if (problem) return showError(problem);
  const composer = useComposerStore.getState();
  if (composer.sending) return;
  useComposerStore.setState({ sending: true });
  const content = buildMessageContent({
    draft: composer.draft,
    mentionMap: composer.mentionMap,
    forwardContent: forwardContent(composer.forwardSourceId),
    username: user?.username ?? null,
  });
  clearComposer();
  const sameAccount = accountGuard();
  try {
    const wire = pending.map(toWireAttachment);
    const message = await sendMessage(
      requireAccessToken(),
      activeChannelId,
      content,
      composer.replyTargetId,
      wire,
    );
    // The files have left the tray for good; the row shows them from the service.
    pending.forEach(revokePreview);
    if (sameAccount()) appendSent(message, pending);
  } catch (error) {
    // After a sign-out the text and files belong to nobody here: nothing goes back.
    if (!sameAccount()) return pending.forEach(revokePreview);
    restore(activeChannelId, composer.draft, pending);
    showError(errorText(error, SEND_FAILED));
  } finally {
    useComposerStore.setState({ sending: false });
  }
}
