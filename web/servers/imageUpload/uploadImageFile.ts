import { uploadImage } from '../../core/api/ApiClient';
import { useClientStore } from '../../core/store/ClientStore';
import { errorText } from '../errorText';
import { imageFileRefusal, type ImageKind } from './imageKinds';

export type UploadOutcome = { url: string } | { error: string };

/** Checks the file against the kind's rules before anything is sent; profile and server images carry no server id. */
export async function uploadImageFile(file: File, kind: ImageKind): Promise<UploadOutcome> {
  const refusal = imageFileRefusal(file, kind);
  if (refusal) return { error: refusal };
  const token = useClientStore.getState().session?.accessToken;
  if (!token) return { error: 'Сессия истекла — войдите заново' };
  try {
    return { url: await uploadImage(token, file) };
  } catch (error) {
    return { error: errorText(error, 'Не удалось загрузить изображение') };
  }
}
