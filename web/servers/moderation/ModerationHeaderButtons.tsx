import { Gavel, ScrollText } from 'lucide-react';
import { IconButton } from '../../core/ui';
import { useCan } from '../permissions';
import { Permission } from '../permissions';
import { openAuditLog, openBanList } from './moderationController';

/** The channel panel header's ban list and audit log buttons, each behind its permission. */
export function ModerationHeaderButtons() {
  const canBan = useCan(Permission.BAN_MEMBERS);
  const canReadAudit = useCan(Permission.VIEW_AUDIT_LOG);
  return (
    <>
      {canBan && (
        <IconButton
          label="Забаненные участники"
          icon={<Gavel aria-hidden="true" />}
          onClick={() => void openBanList()}
        />
      )}
      {canReadAudit && (
        <IconButton
          label="Журнал аудита"
          icon={<ScrollText aria-hidden="true" />}
          onClick={() => void openAuditLog()}
        />
      )}
    </>
  );
}
