// The one door to the service's REST API. Every call declares JSON, a GET or DELETE without a body
// included, so the service sees one uniform kind of request; it carries the bearer token when
// given and gets one refresh-and-retry when that token has expired.
import { buildConfig } from '../config';

export const SESSION_EXPIRED_MESSAGE = 'Сессия истекла — войдите заново';
export const REQUEST_TIMEOUT_MESSAGE = 'Сервис не ответил вовремя';

// A service that accepts the connection and never answers would otherwise keep the loading screen
// and sign-out waiting forever. Generous, because the whole exchange counts: a refresh-and-retry
// and reading the body included.
export const REQUEST_TIMEOUT_MS = 30_000;

export type HttpMethod = 'GET' | 'POST' | 'PUT' | 'PATCH' | 'DELETE';

export interface RequestOptions {
  method?: HttpMethod;
  /** The access token, or none for the calls that go without one (sign-in, public pages). */
  token?: string | null;
  /** Sent as JSON when given. */
  body?: unknown;
}

/** Refreshes the session and answers the access token to use next, or none when signed out. */
export type TokenRefresher = () => Promise<string | null | undefined>;

/** A failed answer; `message` is meant for the user as it stands. */
export class ApiError extends Error {
  constructor(
    message: string,
    readonly status: number,
  ) {
    super(message);
    this.name = 'ApiError';
  }
}

let tokenRefresher: TokenRefresher | null = null;
let refreshInFlight: Promise<string | null> | null = null;

/** Fills the refresher slot (when the application root starts) or empties it with null. */
export function setTokenRefresher(refresher: TokenRefresher | null): void {
  tokenRefresher = refresher;
}

export function apiUrl(path: string): string {
  return buildConfig.apiBaseUrl + path;
}

/** Scheme, host and port of a base URL; empty when it cannot be parsed. */
export function originOf(baseUrl: string): string {
  try {
    const { origin } = new URL(baseUrl);
    return origin === 'null' ? '' : origin;
  } catch {
    return '';
  }
}

export const apiOrigin = originOf(buildConfig.apiBaseUrl);

/** The service answers uploaded and shop images as paths; the webview needs them absolute. */
export function withApiOrigin(url: string, origin: string = apiOrigin): string {
  return url.startsWith('/') ? origin + url : url;
}

/**
 * Builds a path whose inserted values are percent-encoded, so an id or code taken from a link can
 * never step into another endpoint.
 */
export function apiPath(parts: TemplateStringsArray, ...values: string[]): string {
  return parts.reduce((path, part, index) => {
    const value = index < values.length ? encodeURIComponent(values[index] as string) : '';
    return path + part + value;
  }, '');
}

export async function request<T>(path: string, options: RequestOptions = {}): Promise<T> {
  const token = options.token || null;
  const deadline = new AbortController();
  const timer = setTimeout(() => deadline.abort(timeoutFailure()), REQUEST_TIMEOUT_MS);
  try {
    let response = await send(path, options, token, deadline.signal);
    if (response.status === 401 && token !== null && tokenRefresher !== null) {
      const freshToken = await refreshShared(tokenRefresher);
      if (freshToken) response = await send(path, options, freshToken, deadline.signal);
    }
    return await readAnswer<T>(response);
  } finally {
    clearTimeout(timer);
  }
}

// Reaches the caller the way a failed connection does: as the fetch's own failure.
function timeoutFailure(): DOMException {
  return new DOMException(REQUEST_TIMEOUT_MESSAGE, 'TimeoutError');
}

function send(
  path: string,
  options: RequestOptions,
  token: string | null,
  signal: AbortSignal,
): Promise<Response> {
  const headers: Record<string, string> = { 'Content-Type': 'application/json' };
  if (token !== null) headers.Authorization = `Bearer ${token}`;
  signal.throwIfAborted();
  return fetch(apiUrl(path), {
    method: options.method ?? 'GET',
    headers,
    body: options.body === undefined ? null : JSON.stringify(options.body),
    signal,
  });
}

// Requests that meet a 401 together wait for one refresh rather than spending the refresh token
// several times over.
function refreshShared(refresher: TokenRefresher): Promise<string | null> {
  refreshInFlight ??= refresher()
    .then((token) => token || null)
    .catch(() => null)
    .finally(() => {
      refreshInFlight = null;
    });
  return refreshInFlight;
}

async function readAnswer<T>(response: Response): Promise<T> {
  if (!response.ok) {
    const message = response.status === 401 ? SESSION_EXPIRED_MESSAGE : await errorMessageOf(response);
    throw new ApiError(message, response.status);
  }
  if (response.status === 204) return undefined as T;
  return (await response.json()) as T;
}

/** The service's own message from { error: { message } }, else "HTTP " + status. */
export async function errorMessageOf(response: Response): Promise<string> {
  const body: unknown = await response.json().catch(() => null);
  const message = isErrorBody(body) ? body.error.message : '';
  return message !== '' ? message : `HTTP ${response.status}`;
}

function isErrorBody(body: unknown): body is { error: { message: string } } {
  if (typeof body !== 'object' || body === null || !('error' in body)) return false;
  const { error } = body;
  return (
    typeof error === 'object' && error !== null && 'message' in error && typeof error.message === 'string'
  );
}
