// The reply target and the forward source name messages shown in the active channel. One that
// leaves the list (deleted here or on another device, or missing from a reload) is dropped with its
// preview, so a send never carries a reply or a forward that the composer no longer shows.
import { sameId } from '../../core/ids';
import { useClientStore, type ClientState } from '../../core/store';
import { useComposerStore } from './composerStore';

function shownInActiveChannel(messageId: string): boolean {
  const { messages, activeChannelId } = useClientStore.getState();
  return messages.some(
    (message) => sameId(message.id, messageId) && sameId(message.channel_id, activeChannelId),
  );
}

const keptTarget = (messageId: string | null): string | null =>
  messageId !== null && shownInActiveChannel(messageId) ? messageId : null;

export const setReplyTarget = (messageId: string | null): void =>
  useComposerStore.setState({ replyTargetId: keptTarget(messageId) });

export const setForwardSource = (messageId: string | null): void =>
  useComposerStore.setState({ forwardSourceId: keptTarget(messageId) });

export function dropVanishedTargets(): void {
  const { replyTargetId, forwardSourceId } = useComposerStore.getState();
  const kept = { replyTargetId: keptTarget(replyTargetId), forwardSourceId: keptTarget(forwardSourceId) };
  if (kept.replyTargetId !== replyTargetId || kept.forwardSourceId !== forwardSourceId) {
    useComposerStore.setState(kept);
  }
}

/** Re-checks the targets whenever the list or the active channel changes; answers the stopper. */
export function followMessageTargets(): () => void {
  return useClientStore.subscribe((state: ClientState, previous: ClientState) => {
    if (state.messages !== previous.messages || state.activeChannelId !== previous.activeChannelId) {
      dropVanishedTargets();
    }
  });
}
