import type { AuditEntry } from '../../core/api';
import { useClientStore } from '../../core/store';
import { DialogFrame } from '../../core/ui';
import { useServerStore } from '../serverStore';
import { auditActionText, auditTime, personName, type KnownPeople } from './auditEntries';
import { closeModerationDialog, useModerationStore } from './moderationStore';

function useKnownPeople(): KnownPeople {
  const ownUser = useClientStore((state) => state.user);
  const members = useServerStore((state) => state.members);
  const bans = useModerationStore((state) => state.bans);
  return { ownUser, members, bans };
}

function AuditRow({ entry, people }: { entry: AuditEntry; people: KnownPeople }) {
  return (
    <li className="audit-row">
      <span className="audit-text">
        <b>{personName(entry.actor_id, people)}</b> {auditActionText(entry.action)}
        {entry.target_user_id && (
          <>
            {' '}
            <b>{personName(entry.target_user_id, people)}</b>
          </>
        )}
      </span>
      {entry.reason && <span className="audit-reason">— {entry.reason}</span>}
      <time className="audit-time" dateTime={entry.created_at}>
        {auditTime(entry.created_at)}
      </time>
    </li>
  );
}

export function AuditLogDialog() {
  const entries = useModerationStore((state) => state.auditEntries);
  const people = useKnownPeople();
  return (
    <DialogFrame
      title="Журнал аудита"
      className="welcome-dialog audit-dialog"
      onClose={closeModerationDialog}
    >
      {entries.length === 0 ? (
        <p className="moderation-empty">Записей пока нет.</p>
      ) : (
        <ul className="audit-list">
          {entries.map((entry) => (
            <AuditRow key={entry.id} entry={entry} people={people} />
          ))}
        </ul>
      )}
    </DialogFrame>
  );
}
