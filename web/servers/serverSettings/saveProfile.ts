import { errorText } from '../../core/api';
import { saveServerProfile } from '../serversController';
import { profileUpdate, type ServerProfileForm } from './profileForm';

/** Saves the form; answers the text to show in the dialog, or null once the server was replaced. */
export async function saveProfileForm(serverId: string, form: ServerProfileForm): Promise<string | null> {
  const prepared = profileUpdate(form);
  if ('error' in prepared) return prepared.error;
  try {
    await saveServerProfile(serverId, prepared.update);
    return null;
  } catch (error) {
    return errorText(error, 'Не удалось сохранить сервер');
  }
}
