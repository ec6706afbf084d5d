// Raw file uploads skip the JSON request path: the body is the file itself, and an expired token
// is not refreshed here because the caller's dialog reports the failure and the user retries.
import { ApiError, apiPath, apiUrl, errorMessageOf, withApiOrigin } from './request';

export const UPLOAD_WITHOUT_URL_MESSAGE = 'Сервер не вернул адрес загруженного файла';

/** Uploads a file and answers its absolute URL. */
export async function uploadImage(token: string, file: Blob, serverId?: string | null): Promise<string> {
  const query = serverId ? apiPath`?server_id=${serverId}` : '';
  const response = await fetch(apiUrl(`/uploads${query}`), {
    method: 'POST',
    headers: {
      'Content-Type': file.type || 'application/octet-stream',
      Authorization: `Bearer ${token}`,
    },
    body: file,
  });
  if (!response.ok) throw new ApiError(await errorMessageOf(response), response.status);
  const answer: unknown = await response.json();
  const url = typeof answer === 'object' && answer !== null && 'url' in answer ? answer.url : undefined;
  if (typeof url !== 'string' || url === '') throw new ApiError(UPLOAD_WITHOUT_URL_MESSAGE, response.status);
  return withApiOrigin(url);
}
