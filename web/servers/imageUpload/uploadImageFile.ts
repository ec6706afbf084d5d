import { uploadImage } from '../../core/api';
import { requireAccessToken } from '../../core/auth';
import { errorText } from '../../core/api';
import { imageFileRefusal, type ImageKind } from './imageKinds';

export type UploadOutcome = { url: string } | { error: string };

/** Checks the file against the kind's rules before anything is sent; profile and server images carry no server id. */
export async function uploadImageFile(file: File, kind: ImageKind): Promise<UploadOutcome> {
  const refusal = imageFileRefusal(file, kind);
  if (refusal) return { error: refusal };
  try {
    return { url: await uploadImage(requireAccessToken(), file) };
  } catch (error) {
    return { error: errorText(error, 'Не удалось загрузить изображение') };
  }
}
