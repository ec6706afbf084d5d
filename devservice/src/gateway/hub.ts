import type { WebSocket } from 'ws';

/** WebSocket close code for policy violations: the token is not, or no longer, valid. */
export const SESSION_ENDED = 1008;
/** WebSocket close code "try again later": the user or the service has as many connections as allowed. */
export const OVER_CAPACITY = 1013;

export interface GatewayLimits {
  gatewayPerUser: number;
  gatewayTotal: number;
  gatewayBufferBytes: number;
}

export interface GatewayFrame {
  op: string;
  d: object;
}

export interface PresenceListener {
  /** Called when a user's first connection opens (true) or last one closes (false). */
  (userId: string, online: boolean): void;
}

/** The open gateway connections, by user. */
export class GatewayHub {
  private readonly sockets = new Map<string, Set<WebSocket>>();
  private readonly sessionOf = new Map<WebSocket, string>();
  private readonly presenceListeners: PresenceListener[] = [];

  constructor(private readonly limits: GatewayLimits) {}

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
    const text = JSON.stringify(frame);
    for (const userId of new Set(userIds)) {
      for (const socket of this.sockets.get(userId) ?? []) {
        if (socket.readyState !== socket.OPEN) continue;
        // A reader that stops reading would make its queue grow without end: it is dropped instead.
        if (socket.bufferedAmount > this.limits.gatewayBufferBytes) socket.terminate();
        else socket.send(text);
      }
    }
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
    everySocket.forEach((socket) => socket.terminate());
  }
}
