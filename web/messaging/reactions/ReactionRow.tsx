import { SmilePlus } from 'lucide-react';
import type { ReactionSummary } from '../../core/api';
import { usePending } from '../../core/pendingActions';
import { openReactionPicker, reactionKey, toggleReaction } from './reactionActions';
import { loadReactionUsers, reactionTooltip, reactionUsersKey, useReactionUsersStore } from './reactionUsers';

interface ReactionRowProps {
  messageId: string;
  channelId: string;
  reactions: ReactionSummary[];
}

function ReactionButton({
  messageId,
  channelId,
  reaction,
}: Omit<ReactionRowProps, 'reactions'> & { reaction: ReactionSummary }) {
  const emoji = reaction.emoji_name;
  const names = useReactionUsersStore((state) => state.users[reactionUsersKey(messageId, emoji)]);
  const busy = usePending(reactionKey(messageId, emoji));
  return (
    <button
      type="button"
      className={reaction.reacted_by_me ? 'reaction-chip is-active' : 'reaction-chip'}
      aria-busy={busy}
      title={reactionTooltip(emoji, names, reaction.count)}
      onMouseEnter={() => void loadReactionUsers(channelId, messageId, emoji)}
      onClick={() => void toggleReaction(messageId, emoji)}
    >
      <span>{emoji}</span> <span>{reaction.count}</span>
    </button>
  );
}

/** The reactions under a message; none at all while no reaction has a count. */
export function ReactionRow({ messageId, channelId, reactions }: ReactionRowProps) {
  const counted = reactions.filter((reaction) => reaction.count > 0);
  if (counted.length === 0) return null;
  return (
    <div className="reaction-row">
      {counted.map((reaction) => (
        <ReactionButton
          key={reaction.emoji_name}
          messageId={messageId}
          channelId={channelId}
          reaction={reaction}
        />
      ))}
      <button
        type="button"
        className="reaction-chip reaction-add"
        title="Добавить реакцию"
        aria-label="Добавить реакцию"
        onClick={(event) => openReactionPicker({ x: event.clientX, y: event.clientY, messageId })}
      >
        <SmilePlus size={16} aria-hidden />
      </button>
    </div>
  );
}
