import { settings } from '../../core/settings';

// Private notes about other users, kept on this machine under the user's id.

export function userNote(userId: string): string {
  return settings.userNotes.read()[userId] ?? '';
}

/** Stores the note, or removes the entry when the text is blank. */
export function setUserNote(userId: string, text: string): void {
  const { [userId]: _previous, ...others } = settings.userNotes.read();
  settings.userNotes.write(text.trim() === '' ? others : { ...others, [userId]: text });
}
