import { Pin, X } from 'lucide-react';
import { useActiveChannelPins } from '../../core/realtime';
import { IconButton } from '../../core/ui';
import { useAuthors } from '../channelState';
import { togglePin } from './pinActions';
import { usePinsPanelStore } from './pinsPanelStore';

/** The active channel's pinned messages, above the message list while opened from the header. */
export function PinsPanel() {
  const open = usePinsPanelStore((state) => state.open);
  const pins = useActiveChannelPins();
  const authorOf = useAuthors();
  if (!open) return null;
  return (
    <section className="pins-panel" aria-label="Закрепленные сообщения">
      {pins.length === 0 ? (
        <p className="pins-empty">Закрепленных сообщений нет</p>
      ) : (
        pins.map((pin) => (
          <div key={pin.message_id} className="pin-row">
            <Pin size={14} aria-hidden />
            <span className="pin-author">{authorOf(pin.author_id).name}</span>
            <span className="pin-content">{pin.content}</span>
            <IconButton
              label="Открепить"
              icon={<X size={14} aria-hidden />}
              onClick={() => void togglePin(pin.message_id)}
            />
          </div>
        ))
      )}
    </section>
  );
}
