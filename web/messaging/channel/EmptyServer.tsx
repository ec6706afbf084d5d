import { Hash, Volume2 } from 'lucide-react';
import { openChannelDialog } from '../../servers/channels';

export function EmptyServer() {
  return (
    <section className="empty-server">
      <h2>На сервере пока нет каналов</h2>
      <p>Создайте первый текстовый или голосовой канал, чтобы начать общение.</p>
      <div className="empty-server-actions">
        <button
          type="button"
          className="primary-button"
          onClick={() => openChannelDialog({ kind: 'create', channelType: 'text' })}
        >
          <Hash size={16} aria-hidden />
          Текстовый канал
        </button>
        <button
          type="button"
          className="ghost-button"
          onClick={() => openChannelDialog({ kind: 'create', channelType: 'voice' })}
        >
          <Volume2 size={16} aria-hidden />
          Голосовой канал
        </button>
      </div>
    </section>
  );
}
