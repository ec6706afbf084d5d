import { useTypingStore, typingUsers } from '../../core/realtime';
import { useClientStore } from '../../core/store';
import { typingText } from './typingText';

export function TypingLine() {
  const table = useTypingStore((state) => state.table);
  const channelId = useClientStore((state) => state.activeChannelId);
  const userId = useClientStore((state) => state.user?.id ?? null);
  const names = channelId
    ? typingUsers(table, channelId, userId, Date.now()).map((entry) => entry.username)
    : [];
  const text = typingText(names);
  return (
    <div className={text ? 'typing-indicator is-visible' : 'typing-indicator'} aria-live="polite">
      {text && (
        <>
          <span className="typing-dots" aria-hidden>
            <span />
            <span />
            <span />
          </span>
          <span>{text}</span>
        </>
      )}
    </div>
  );
}
