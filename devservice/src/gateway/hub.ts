import type { Duplex } from 'node:stream';
import type { WebSocket } from 'ws';
import { KeyedThrottle } from './throttle.js';

/** WebSocket close code for policy violations: the token is not, or no longer, valid. */
export const SESSION_ENDED = 1008;
/** WebSocket close code "try again later": the user or the service has as many connections as allowed. */
export const OVER_CAPACITY = 1013;

export interface GatewayLimits {
  gatewayPerUser: number;
  gatewayTotal: number;
  gatewayBufferBytes: number;
}

const TEXT_FRAME = { binary: false } as const;

// Clients announce typing at most every 3 s and show it for 8 s, so a shorter window never holds
// back an honest client while a flood from one user reaches the others at this rate at most.
const TYPING_WINDOW_MS = 2500;
// Presence that flaps (reconnect loops, status toggles) reaches everyone sharing a server with the
// user: at most one frame of each kind per window, the latest state at its end.
const PRESENCE_WINDOW_MS = 1000;

export interface GatewayFrame {
  op: string;
  d: object;
}

/** Refuses a frame that breaks its contract; only tests pass one. */
export type FrameCheck = (frame: GatewayFrame) => void;

export interface PresenceListener {
  /** Called when a user's first connection opens (true) or last one closes (false). */
  (userId: string, online: boolean): void;
}

/** The open gateway connections, by user. */
export class GatewayHub {
  private readonly sockets = new Map<string, Set<WebSocket>>();
  private readonly sessionOf = new Map<WebSocket, string>();
  private readonly presenceListeners: PresenceListener[] = [];
  private readonly held = new Set<Duplex>();
  /** Typing fan-out, keyed by user and channel. */
  readonly typing = new KeyedThrottle(TYPING_WINDOW_MS, false);
  /** Presence fan-out, keyed by frame kind and user. */
  readonly presence = new KeyedThrottle(PRESENCE_WINDOW_MS, true);

  constructor(
    private readonly limits: GatewayLimits,
    private readonly checkFrame?: FrameCheck,
  ) {}

  /** Whether one more connection of the user fits under the per-user and total caps. */
  hasRoomFor(userId: string): boolean {
    const own = this.sockets.get(userId)?.size ?? 0;
    return own < this.limits.gatewayPerUser && this.sessionOf.size < this.limits.gatewayTotal;
  }

  onPresence(listener: PresenceListener): void {
    this.presenceListeners.push(listener);
  }

  add(userId: string, sessionId: string, socket: WebSocket): void {
    this.sessionOf.set(socket, sessionId);
    let userSockets = this.sockets.get(userId);
    const isFirst = userSockets === undefined;
    if (userSockets === undefined) {
      userSockets = new Set();
      this.sockets.set(userId, userSockets);
    }
    userSockets.add(socket);
    if (isFirst) this.presenceListeners.forEach((listener) => listener(userId, true));
  }

  remove(userId: string, socket: WebSocket): void {
    this.sessionOf.delete(socket);
    const userSockets = this.sockets.get(userId);
    if (userSockets === undefined || !userSockets.delete(socket)) return;
    if (userSockets.size > 0) return;
    this.sockets.delete(userId);
    this.presenceListeners.forEach((listener) => listener(userId, false));
  }

  isOnline(userId: string): boolean {
    return this.sockets.has(userId);
  }

  onlineUserIds(): string[] {
    return [...this.sockets.keys()];
  }

  send(userIds: Iterable<string>, frame: GatewayFrame): void {
    this.checkFrame?.(frame);
    // Encoded once for every receiver; sent as a text frame, which is what clients parse.
    const data = Buffer.from(JSON.stringify(frame));
    for (const userId of new Set(userIds)) {
      for (const socket of this.sockets.get(userId) ?? []) {
        if (socket.readyState !== socket.OPEN) continue;
        // A reader that stops reading would make its queue grow without end: it is dropped instead.
        if (socket.bufferedAmount > this.limits.gatewayBufferBytes) {
          socket.terminate();
          continue;
        }
        this.holdUntilTurnEnds(socket);
        socket.send(data, TEXT_FRAME);
      }
    }
  }

  // Frames for one reader that leave in the same turn of the event loop (a batch of messages, a
  // burst of presence) go out in one write: under load a system call per frame and reader costs
  // more than building the frames. The connection's own stream is reached through the library's
  // field for it, as it offers no public way to group sends.
  private holdUntilTurnEnds(socket: WebSocket): void {
    const stream = (socket as unknown as { _socket?: Duplex })._socket;
    if (stream === undefined || this.held.has(stream)) return;
    if (this.held.size === 0) setImmediate(() => this.releaseHeld());
    stream.cork();
    this.held.add(stream);
  }

  private releaseHeld(): void {
    this.held.forEach((stream) => stream.uncork());
    this.held.clear();
  }

  /** Closes the connections opened with a session's tokens once that session has ended. */
  closeSessions(userId: string, isEnded: (sessionId: string) => boolean): void {
    for (const socket of this.sockets.get(userId) ?? []) {
      const sessionId = this.sessionOf.get(socket);
      if (sessionId !== undefined && isEnded(sessionId)) socket.close(SESSION_ENDED, 'session ended');
    }
  }

  /** Closes every connection, of any user, whose session `isEnded` says has ended. */
  closeEndedSessions(isEnded: (sessionId: string) => boolean): void {
    for (const [socket, sessionId] of this.sessionOf) {
      if (isEnded(sessionId)) socket.close(SESSION_ENDED, 'session ended');
    }
  }

  /** Shutdown: the connections drop without presence frames, since the service is going away. */
  closeAll(): void {
    const everySocket = [...this.sockets.values()].flatMap((userSockets) => [...userSockets]);
    this.sockets.clear();
    this.sessionOf.clear();
    this.typing.clear();
    this.presence.clear();
    everySocket.forEach((socket) => socket.terminate());
  }
}
