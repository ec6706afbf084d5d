import { useState } from 'react';
import { USER_NOTE_LIMIT } from '../../core/settings';
import { setUserNote, userNote } from './userNotes';

export function ProfileNote({ userId }: { userId: string }) {
  const [note, setNote] = useState(() => userNote(userId));
  return (
    <label className="profile-note">
      Заметка (видите только вы)
      <textarea
        value={note}
        maxLength={USER_NOTE_LIMIT}
        placeholder="Оставьте заметку об этом пользователе…"
        onChange={(event) => {
          setNote(event.target.value);
          setUserNote(userId, event.target.value);
        }}
      />
    </label>
  );
}
