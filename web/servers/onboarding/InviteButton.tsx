import { UserPlus } from 'lucide-react';
import { showError } from '../../core/shell/errorBanner';
import { errorText } from '../errorText';
import { inviteToActiveServer } from './invitesController';

/** The channel panel header's "Создать приглашение", shown to every member. */
export function InviteButton() {
  return (
    <button
      type="button"
      className="icon-button"
      title="Создать приглашение"
      aria-label="Создать приглашение"
      onClick={() =>
        inviteToActiveServer().catch((error: unknown) =>
          showError(errorText(error, 'Не удалось создать приглашение')),
        )
      }
    >
      <UserPlus aria-hidden="true" />
    </button>
  );
}
