// `RealtimeConnection`: one receive-only WebSocket to the gateway for one access token, reopened
// with a back-off of 1, 2, 4, 8 and then every 15 seconds until its token is replaced.
import { websocketUrl } from '../api';
import { showError, useErrorBanner } from '../notices';
import { handleFrame } from './frameHandler';
import { useConnectionStore } from './connectionStore';

export const REALTIME_UNAVAILABLE = 'Realtime-соединение недоступно';
export const FIRST_RETRY_DELAY_MS = 1000;
export const MAX_RETRY_DELAY_MS = 15000;
const SOCKET_CLOSED = 3;
/** The gateway's close when it refuses the token or the token's session has ended. */
export const SESSION_REFUSED_CLOSE = 1008;

/** The gateway address as it may be logged: the token's value replaced by "***". */
export function maskToken(url: string): string {
  return url.replace(/token=[^&]*/g, 'token=***');
}

const setStatus = (status: 'offline' | 'connecting' | 'online') =>
  useConnectionStore.getState().setStatus(status);

export class RealtimeConnection {
  private stopped = false;
  private socket: WebSocket | null = null;
  private retryDelayMs = FIRST_RETRY_DELAY_MS;
  private reconnectTimer: ReturnType<typeof setTimeout> | undefined;

  /** `onRefused` runs when the gateway refuses the token, so the session can be checked. */
  constructor(
    private readonly token: string,
    private readonly onRefused: () => void = () => undefined,
  ) {}

  start(): void {
    this.connect();
  }

  /** For good: a replaced token gets a new connection. Late events of this socket are ignored. */
  stop(): void {
    this.stopped = true;
    clearTimeout(this.reconnectTimer);
    this.reconnectTimer = undefined;
    this.socket?.close();
    this.socket = null;
  }

  private connect(): void {
    if (this.stopped) return;
    this.reconnectTimer = undefined;
    const url = websocketUrl(this.token);
    const maskedUrl = maskToken(url);
    console.info('[realtime] connecting to', maskedUrl);
    setStatus('connecting');
    let socket: WebSocket;
    try {
      socket = new WebSocket(url);
    } catch {
      // A refused address gives no socket and so no events; treat it as an error followed by a close.
      this.failed(SOCKET_CLOSED, maskedUrl);
      this.closed(1006, '', false);
      return;
    }
    this.socket = socket;
    socket.onopen = () => this.opened();
    socket.onerror = () => this.failed(socket.readyState, maskedUrl);
    socket.onclose = (event) => this.closed(event.code, event.reason, event.wasClean);
    socket.onmessage = (event) => {
      if (!this.stopped) handleFrame(event.data, this.token);
    };
  }

  private opened(): void {
    if (this.stopped) return;
    console.info('[realtime] connected');
    this.retryDelayMs = FIRST_RETRY_DELAY_MS;
    setStatus('online');
    // Only our own banner is cleared; a text another feature put there since stays.
    if (useErrorBanner.getState().text === REALTIME_UNAVAILABLE) showError(null);
  }

  private failed(readyState: number, maskedUrl: string): void {
    console.warn('[realtime] error', readyState, maskedUrl);
    if (this.stopped) return;
    setStatus('offline');
    showError(REALTIME_UNAVAILABLE);
  }

  private closed(code: number, reason: string, wasClean: boolean): void {
    console.info('[realtime] closed', code, reason, wasClean);
    if (this.stopped) return;
    this.socket = null;
    setStatus('offline');
    // A refused token has the session checked: a new token replaces this connection, an ended
    // session signs out, and a check that cannot reach the service leaves the back-off to retry.
    if (code === SESSION_REFUSED_CLOSE) this.onRefused();
    this.reconnectTimer = setTimeout(() => this.connect(), this.retryDelayMs);
    this.retryDelayMs = Math.min(this.retryDelayMs * 2, MAX_RETRY_DELAY_MS);
  }
}
