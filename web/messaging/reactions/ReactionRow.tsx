import type { ReactionSummary } from '../../core/api/records';
import { toggleReaction } from './reactionActions';

export function ReactionRow({ messageId, reactions }: { messageId: string; reactions: ReactionSummary[] }) {
  if (reactions.length === 0) return null;
  return (
    <div className="reaction-row">
      {reactions.map((reaction) => (
        <button
          key={reaction.emoji_name}
          type="button"
          className={reaction.reacted_by_me ? 'reaction-chip is-mine' : 'reaction-chip'}
          onClick={() => void toggleReaction(messageId, reaction.emoji_name)}
        >
          <span>{reaction.emoji_name}</span> <span>{reaction.count}</span>
        </button>
      ))}
    </div>
  );
}
