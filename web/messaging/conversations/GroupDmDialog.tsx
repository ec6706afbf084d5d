import { useState, type FormEvent } from 'react';
import { DialogFrame } from '../../core/ui';
import { errorText } from '../../core/api';
import { useFriendsStore } from '../homeBase';
import { createGroupConversation, setGroupDialogOpen } from './conversationsController';
import { useConversationsStore } from './conversationsStore';
import { chooseGroupFriends } from './groupFriends';

export const GROUP_NAME_LIMIT = 64;
export const NO_GROUP_FRIENDS = 'Не найдены друзья для группового DM';
export const GROUP_FAILED = 'Не удалось создать групповой DM';

function GroupForm() {
  const friends = useFriendsStore((state) => state.friends);
  const [name, setName] = useState('');
  const [listed, setListed] = useState('');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (busy || name.trim() === '' || listed.trim() === '') return;
    const chosen = chooseGroupFriends(friends, listed);
    if (chosen.length === 0) {
      setError(NO_GROUP_FRIENDS);
      return;
    }
    setBusy(true);
    setError(null);
    try {
      await createGroupConversation(
        name,
        chosen.map((friend) => friend.id),
      );
    } catch (failure) {
      setError(errorText(failure, GROUP_FAILED));
    } finally {
      setBusy(false);
    }
  };

  return (
    <form className="group-dm-form" onSubmit={(event) => void submit(event)}>
      <label>
        Название группового DM
        <input value={name} maxLength={GROUP_NAME_LIMIT} onChange={(event) => setName(event.target.value)} />
      </label>
      <label>
        Друзья
        <input
          placeholder="username, username#tag, ..."
          value={listed}
          onChange={(event) => setListed(event.target.value)}
        />
      </label>
      <p className="modal-hint">Перечислите username или username#tag друзей через запятую.</p>
      {error && (
        <p className="notice is-error" role="alert">
          {error}
        </p>
      )}
      <footer className="modal-actions">
        <button
          type="submit"
          className="primary-button"
          disabled={busy || name.trim() === '' || listed.trim() === ''}
        >
          {busy ? 'Создание...' : 'Создать'}
        </button>
      </footer>
    </form>
  );
}

/** Offered only to a user with at least one friend. */
export function GroupDmDialog() {
  const open = useConversationsStore((state) => state.groupDialogOpen);
  const hasFriends = useFriendsStore((state) => state.friends.length > 0);
  if (!open || !hasFriends) return null;
  return (
    <DialogFrame title="Групповой DM" onClose={() => setGroupDialogOpen(false)}>
      <GroupForm />
    </DialogFrame>
  );
}
