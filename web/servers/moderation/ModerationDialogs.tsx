import '../../assets/styles/moderation.css';
import { AuditLogDialog } from './AuditLogDialog';
import { BanListDialog } from './BanListDialog';
import { useModerationStore } from './moderationStore';

/** Draws the ban list or the audit log once its load has succeeded. */
export function ModerationDialogs() {
  const open = useModerationStore((state) => state.open);
  if (open === 'bans') return <BanListDialog />;
  if (open === 'audit') return <AuditLogDialog />;
  return null;
}
