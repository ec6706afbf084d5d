import { LogOut, RefreshCw, X } from 'lucide-react';
import '../../assets/styles/auth.css';
import type { AuthSession } from '../api';
import { securityController } from './session';
import { useSecurityStore } from './securityStore';
import { formatSessionTime } from './sessionTime';

function SessionRow({ session }: { session: AuthSession }) {
  return (
    <li className="session-row">
      <div className="session-row-times">
        <strong>{formatSessionTime(session.created_at)}</strong>
        <span>истекает {formatSessionTime(session.expires_at)}</span>
        {session.rotated_at && <span>обновлена {formatSessionTime(session.rotated_at)}</span>}
      </div>
      <button
        type="button"
        className="ghost-button"
        title="Завершить сессию"
        aria-label="Завершить сессию"
        onClick={() => void securityController.revokeSession(session.id)}
      >
        <X size={16} aria-hidden="true" />
      </button>
    </li>
  );
}

function SessionList() {
  const sessions = useSecurityStore((state) => state.sessions);
  const loading = useSecurityStore((state) => state.loading);
  if (loading) return <p className="session-list">Загрузка...</p>;
  if (sessions.length === 0) return <p className="session-list">Активных сессий нет</p>;
  return (
    <ul className="session-list">
      {sessions.map((session) => (
        <SessionRow key={session.id} session={session} />
      ))}
    </ul>
  );
}

/** The security settings' list of signed-in devices; it stays empty until asked for. */
export function SessionDrawer() {
  const loading = useSecurityStore((state) => state.loading);
  return (
    <section className="session-drawer" aria-label="Активные сессии">
      <div className="session-drawer-head">
        <div>
          <p className="eyebrow">Безопасность</p>
          <h3>Активные сессии</h3>
        </div>
        <div className="session-drawer-actions">
          <button
            type="button"
            className="ghost-button"
            title="Обновить"
            aria-label="Обновить"
            disabled={loading}
            onClick={() => void securityController.reloadSessions()}
          >
            <RefreshCw size={16} aria-hidden="true" />
          </button>
          <button
            type="button"
            className="ghost-button"
            title="Завершить остальные сессии"
            aria-label="Завершить остальные сессии"
            onClick={() => void securityController.revokeOtherSessions()}
          >
            <LogOut size={16} aria-hidden="true" />
          </button>
        </div>
      </div>
      <SessionList />
    </section>
  );
}
