import { accountGuard } from '../../core/accountScope';
import { requireAccessToken } from '../../core/auth';
import { banMember, kickMember, listAuditLog, listBans, timeoutMember, unbanMember } from '../../core/api';
import { sameId } from '../../core/ids';
import { closeProfile } from '../../core/userProfile';
import { useOpenProfileStore } from '../../core/userProfile';
import { showError, timedNotice } from '../../core/notices';
import { useClientStore } from '../../core/store';
import { errorText } from '../../core/api';
import { useServerStore } from '../serverStore';
import { isPending, useModerationStore, type ConfirmKind } from './moderationStore';

// Moderation actions on the active server. Each answers the text its dialog shows (null when there
// is nothing to say there) and drops answers that arrive after the account signed out.

export const TIMEOUT_FAILED = 'Не удалось изменить тайм-аут';
export const BANS_LOAD_FAILED = 'Не удалось загрузить список банов';
export const AUDIT_LOAD_FAILED = 'Не удалось загрузить журнал аудита';
export const UNBAN_FAILED = 'Не удалось снять бан';

const REMOVAL = {
  kick: { call: kickMember, done: 'Участник исключён с сервера', failed: 'Не удалось исключить участника' },
  ban: { call: banMember, done: 'Участник забанен', failed: 'Не удалось забанить участника' },
} as const;

export interface Outcome {
  text: string;
  isError: boolean;
}

interface Target {
  token: string;
  serverId: string;
}

const activeServerId = (): string | null => useClientStore.getState().activeServerId;

export async function setMemberTimeout(userId: string, seconds: number): Promise<Outcome | null> {
  const serverId = activeServerId();
  if (!serverId) return null;
  const sameAccount = accountGuard();
  try {
    await timeoutMember(requireAccessToken(), serverId, userId, seconds);
    if (!sameAccount()) return null;
    return { text: seconds > 0 ? 'Тайм-аут выдан' : 'Тайм-аут снят', isError: false };
  } catch (error) {
    return sameAccount() ? { text: errorText(error, TIMEOUT_FAILED), isError: true } : null;
  }
}

function removeFromMembers(serverId: string, userId: string): void {
  if (activeServerId() !== serverId) return;
  const { members, setMembers } = useServerStore.getState();
  setMembers(members.filter((member) => !sameId(member.user_id, userId)));
}

/** The first click of a kick or ban: it replaces any other armed one and stays for the run. */
export function armRemoval(kind: ConfirmKind, userId: string): void {
  const serverId = activeServerId();
  if (serverId) useModerationStore.setState({ pending: { kind, userId, serverId } });
}

/**
 * The second click. Success takes the member off the list at once, closes their profile and says so
 * in the shared banner.
 */
export async function removeMember(kind: ConfirmKind, userId: string): Promise<Outcome | null> {
  const serverId = activeServerId();
  if (!serverId) return null;
  const removal = REMOVAL[kind];
  const sameAccount = accountGuard();
  try {
    await removal.call(requireAccessToken(), serverId, userId);
    if (!sameAccount()) return null;
    removeFromMembers(serverId, userId);
    if (isPending(useModerationStore.getState().pending, kind, userId, serverId)) {
      useModerationStore.setState({ pending: null });
    }
    if (sameId(useOpenProfileStore.getState().profile?.id, userId)) closeProfile();
    timedNotice(removal.done);
    return null;
  } catch (error) {
    return sameAccount() ? { text: errorText(error, removal.failed), isError: true } : null;
  }
}

/**
 * Loads before opening: a failed load leaves the dialog closed and says why in the banner. An answer
 * for a server that is no longer active, or for a signed-out account, changes nothing.
 */
async function loadAndOpen<T>(
  load: (target: Target) => Promise<T>,
  open: (loaded: T, serverId: string) => void,
  failed: string,
): Promise<void> {
  const serverId = activeServerId();
  if (!serverId) return;
  const sameAccount = accountGuard();
  const current = () => sameAccount() && activeServerId() === serverId;
  try {
    const loaded = await load({ token: requireAccessToken(), serverId });
    if (current()) open(loaded, serverId);
  } catch (error) {
    if (current()) showError(errorText(error, failed));
  }
}

export function openBanList(): Promise<void> {
  return loadAndOpen(
    ({ token, serverId }) => listBans(token, serverId),
    (bans, serverId) => useModerationStore.setState({ bans, bansServerId: serverId, open: 'bans' }),
    BANS_LOAD_FAILED,
  );
}

export function openAuditLog(): Promise<void> {
  return loadAndOpen(
    ({ token, serverId }) => listAuditLog(token, serverId),
    (auditEntries) => useModerationStore.setState({ auditEntries, open: 'audit' }),
    AUDIT_LOAD_FAILED,
  );
}

/** Lifts a ban of the loaded list; the row leaves the list once the service agrees. */
export async function liftBan(userId: string): Promise<Outcome | null> {
  const serverId = useModerationStore.getState().bansServerId;
  if (!serverId) return null;
  const sameAccount = accountGuard();
  try {
    await unbanMember(requireAccessToken(), serverId, userId);
    if (!sameAccount()) return null;
    const { bans } = useModerationStore.getState();
    useModerationStore.setState({ bans: bans.filter((ban) => !sameId(ban.user_id, userId)) });
    return { text: 'Бан снят', isError: false };
  } catch (error) {
    return sameAccount() ? { text: errorText(error, UNBAN_FAILED), isError: true } : null;
  }
}
