import '../../assets/styles/moderation.css';
import { useState } from 'react';
import type { User } from '../../core/api';
import { sameId } from '../../core/ids';
import { useClientStore } from '../../core/store';
import { DialogNotice, useDialogNotice } from '../../core/notices';
import { usePermissionMask } from '../permissions';
import { useServerStore } from '../serverStore';
import { armRemoval, removeMember, setMemberTimeout, type Outcome } from './moderationController';
import { TIMEOUT_CHOICES, moderationControls } from './moderationRules';
import { isPending, useModerationStore, type ConfirmKind } from './moderationStore';

const REMOVE_LABELS: Record<ConfirmKind, { first: string; confirm: string }> = {
  kick: { first: 'Исключить', confirm: 'Точно исключить?' },
  ban: { first: 'Забанить', confirm: 'Точно забанить?' },
};

function useControls(user: User) {
  const mask = usePermissionMask();
  const inServerZone = useClientStore((state) => state.activeZone === 'server');
  const activeServerId = useClientStore((state) => state.activeServerId);
  const ownId = useClientStore((state) => state.user?.id ?? null);
  const ownerId = useClientStore(
    (state) => state.servers.find((server) => server.id === state.activeServerId)?.owner_id ?? null,
  );
  const isMember = useServerStore((state) => state.members.some((member) => sameId(member.user_id, user.id)));
  return moderationControls({
    inServerZone,
    activeServerId,
    ownerId,
    ownId,
    profiledId: user.id,
    isMember,
    mask,
  });
}

/** The profile dialog's "Модерация" section for a member the signed-in user may act on. */
export function ModerationSection({ user }: { user: User }) {
  const controls = useControls(user);
  const activeServerId = useClientStore((state) => state.activeServerId);
  const pending = useModerationStore((state) => state.pending);
  const [working, setWorking] = useState(false);
  const { notice, show } = useDialogNotice();
  if (!controls) return null;

  const run = async (action: () => Promise<Outcome | null>) => {
    setWorking(true);
    const outcome = await action();
    setWorking(false);
    if (outcome) show(outcome.text, outcome.isError);
  };

  const removeButton = (kind: ConfirmKind) => {
    const armed = isPending(pending, kind, user.id, activeServerId);
    return (
      <button
        type="button"
        className={armed ? 'danger-button' : 'ghost-danger'}
        disabled={working}
        onClick={() => (armed ? void run(() => removeMember(kind, user.id)) : armRemoval(kind, user.id))}
      >
        {armed ? REMOVE_LABELS[kind].confirm : REMOVE_LABELS[kind].first}
      </button>
    );
  };

  return (
    <section className="profile-moderation" aria-label="Модерация">
      <h4>Модерация</h4>
      {controls.timeouts && (
        <div className="timeout-buttons">
          {TIMEOUT_CHOICES.map(({ seconds, label }) => (
            <button
              key={seconds}
              type="button"
              className={seconds === 0 ? 'timeout-button is-clear' : 'timeout-button'}
              title={`Тайм-аут: ${label}`}
              disabled={working}
              onClick={() => void run(() => setMemberTimeout(user.id, seconds))}
            >
              {label}
            </button>
          ))}
        </div>
      )}
      {(controls.kick || controls.ban) && (
        <div className="moderation-actions">
          {controls.kick && removeButton('kick')}
          {controls.ban && removeButton('ban')}
        </div>
      )}
      <DialogNotice notice={notice} />
    </section>
  );
}
