// How the engine and the root read a failure: its text for the banner, and whether it was the
// user's own doing.

const CANCELLED = /cancel|denied|Permission|NotAllowed|AbortError/i;

/**
 * Whether a capture failed because the user cancelled the chooser or refused access; such a
 * failure is the user's own choice and is not reported. Errors from the webview carry the reason
 * in their name (NotAllowedError, AbortError) as often as in their message, so both are read.
 */
export function isCancellation(error: unknown): boolean {
  if (error instanceof Error) return CANCELLED.test(error.message) || CANCELLED.test(error.name);
  return CANCELLED.test(String(error));
}

export function messageOf(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

// What the SDK and the webview say is English and technical; the person gets what went wrong in
// words they can act on, and the original goes to the log. The SDK is not imported here (it loads
// only on the first join), so its connection errors are read by their name and fields.

const SERVER_SILENT = 'медиасервер не отвечает. Попробуйте позже';
const ROOM_REFUSED = 'медиасервер не пустил в комнату: она заполнена или доступ закрыт';
const NO_MIC_ACCESS = 'нет доступа к микрофону. Разрешите его в настройках системы или браузера';

const DEVICE_REASONS: Record<string, string> = {
  NotAllowedError: NO_MIC_ACCESS,
  SecurityError: NO_MIC_ACCESS,
  NotFoundError: 'микрофон не найден. Подключите его или выберите другой в настройках',
  NotReadableError: 'микрофон занят другой программой или недоступен',
  OverconstrainedError: 'выбранный микрофон недоступен. Выберите другой в настройках',
};

/** The SDK's connection failure kinds that mean the server turned the person away. */
const NOT_ALLOWED = 0;
const REFUSING_STATUSES = new Set([401, 403, 404, 429]);

interface SdkConnectionError {
  name: 'ConnectionError';
  reason?: number;
  status?: number;
}

/** The error's name; the webview's DOMException is not an `Error` in every realm, so it is read as a field. */
function nameOf(error: unknown): string {
  return typeof error === 'object' && error !== null && 'name' in error ? String(error.name) : '';
}

function isSdkConnectionError(error: unknown): error is SdkConnectionError {
  return nameOf(error) === 'ConnectionError';
}

function deviceReason(error: unknown): string | undefined {
  return DEVICE_REASONS[nameOf(error)];
}

/** A Russian reason why the room could not be joined, for the text after the colon. */
export function connectFailureReason(error: unknown): string {
  const device = deviceReason(error);
  if (device) return device;
  if (isSdkConnectionError(error)) {
    const refused = error.reason === NOT_ALLOWED || REFUSING_STATUSES.has(error.status ?? 0);
    if (refused) return ROOM_REFUSED;
  }
  // Whatever else breaks a connection (a socket that never opens, a timeout, a failed fetch)
  // leaves the person with one thing to do: wait and try again.
  return SERVER_SILENT;
}

/** A Russian reason why the microphone did not open. */
export function microphoneFailureReason(error: unknown): string {
  return deviceReason(error) ?? 'микрофон не открылся. Проверьте его в настройках «Голос и видео»';
}

/** The SDK's own words for the log; a room address may carry the token, which never leaves memory. */
export function logVoiceFailure(what: string, error: unknown): void {
  const words = messageOf(error).replace(/access_token=[^&\s]+/g, 'access_token=…');
  console.warn(`[voice] ${what}:`, words);
}
