import { create } from 'zustand';
import type { AuditEntry, Ban } from '../../core/api';
import { sameId } from '../../core/ids';
import { registerAccountReset } from '../../core/accountScope';

// The moderation state of the signed-in account: the last loaded ban list (its names also serve the
// audit log after the dialog closes), the last loaded audit log, which of the two dialogs is open and
// the one kick or ban waiting for its second click.

export type ConfirmKind = 'kick' | 'ban';

export interface PendingConfirmation {
  kind: ConfirmKind;
  userId: string;
  /** Armed in one server, the second click must not act in another. */
  serverId: string;
}

export interface ModerationState {
  bans: Ban[];
  /** The server the ban list was loaded for; unbans go there. */
  bansServerId: string | null;
  auditEntries: AuditEntry[];
  open: 'bans' | 'audit' | null;
  pending: PendingConfirmation | null;
}

export const emptyModeration: ModerationState = {
  bans: [],
  bansServerId: null,
  auditEntries: [],
  open: null,
  pending: null,
};

export const useModerationStore = create<ModerationState>()(() => emptyModeration);

export function forgetModeration(): void {
  useModerationStore.setState(emptyModeration, true);
}

export function closeModerationDialog(): void {
  useModerationStore.setState({ open: null });
}

/** Whether the pending confirmation is this action on this member of this server. */
export function isPending(
  pending: PendingConfirmation | null,
  kind: ConfirmKind,
  userId: string,
  serverId: string | null,
): boolean {
  return (
    pending !== null &&
    pending.kind === kind &&
    sameId(pending.userId, userId) &&
    sameId(pending.serverId, serverId)
  );
}

registerAccountReset('moderation', forgetModeration);
