import { useState } from 'react';
import { DialogNotice, useDialogNotice } from '../../core/notices';
import { DialogFrame } from '../../core/ui';
import { liftBan } from './moderationController';
import { closeModerationDialog, useModerationStore } from './moderationStore';

export function BanListDialog() {
  const bans = useModerationStore((state) => state.bans);
  const [working, setWorking] = useState(false);
  const { notice, show } = useDialogNotice();

  const unban = async (userId: string) => {
    setWorking(true);
    const outcome = await liftBan(userId);
    setWorking(false);
    if (outcome) show(outcome.text, outcome.isError);
  };

  return (
    <DialogFrame title="Забаненные участники" className="welcome-dialog" onClose={closeModerationDialog}>
      {bans.length === 0 ? (
        <p className="moderation-empty">Забаненных участников нет.</p>
      ) : (
        <ul className="ban-list">
          {bans.map((ban) => (
            <li key={ban.user_id} className="ban-row">
              <div className="ban-person">
                <b>
                  {ban.username}#{ban.discriminator}
                </b>
                {ban.reason && <span className="ban-reason">{ban.reason}</span>}
              </div>
              <button
                type="button"
                className="secondary-button"
                disabled={working}
                onClick={() => void unban(ban.user_id)}
              >
                Разбанить
              </button>
            </li>
          ))}
        </ul>
      )}
      <DialogNotice notice={notice} />
    </DialogFrame>
  );
}
