import { UserPlus } from 'lucide-react';
import { showError } from '../../core/notices';
import { errorText } from '../../core/api';
import { inviteToActiveServer } from './invitesController';
import { IconButton } from '../../core/ui';

/** The channel panel header's "Создать приглашение", shown to every member. */
export function InviteButton() {
  return (
    <IconButton
      label="Создать приглашение"
      icon={<UserPlus aria-hidden="true" />}
      onClick={() =>
        inviteToActiveServer().catch((error: unknown) =>
          showError(errorText(error, 'Не удалось создать приглашение')),
        )
      }
    />
  );
}
