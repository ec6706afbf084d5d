import { WebSocket } from 'ws';

export interface GatewayFrame {
  op: string;
  d: Record<string, unknown>;
}

/** A gateway client that records every frame it receives. */
export class GatewayClient {
  readonly frames: GatewayFrame[] = [];
  private constructor(readonly socket: WebSocket) {
    socket.on('message', (data) => this.frames.push(JSON.parse(String(data)) as GatewayFrame));
  }

  static async connect(baseUrl: string, token: string): Promise<GatewayClient> {
    const socket = new WebSocket(`${baseUrl.replace(/^http/, 'ws')}/ws?token=${encodeURIComponent(token)}`);
    const client = new GatewayClient(socket);
    await new Promise<void>((resolve, reject) => {
      socket.once('open', () => resolve());
      socket.once('error', reject);
    });
    return client;
  }

  /** Waits for the first frame with the op that satisfies `match`. */
  async next(op: string, match: (d: Record<string, unknown>) => boolean = () => true, timeoutMs = 5000) {
    const deadline = Date.now() + timeoutMs;
    while (Date.now() < deadline) {
      const frame = this.frames.find((candidate) => candidate.op === op && match(candidate.d));
      if (frame !== undefined) return frame;
      await new Promise((resolve) => setTimeout(resolve, 10));
    }
    throw new Error(
      `no ${op} frame within ${timeoutMs} ms; got ${JSON.stringify(this.frames.map((f) => f.op))}`,
    );
  }

  ops(): string[] {
    return this.frames.map((frame) => frame.op);
  }

  /** Closes and waits until the service has seen the close. */
  async close(): Promise<void> {
    if (this.socket.readyState === WebSocket.CLOSED) return;
    const closed = new Promise((resolve) => this.socket.once('close', resolve));
    this.socket.close();
    await closed;
    await settle();
  }
}

/** Lets frames already on their way arrive before asserting that none came. */
export const settle = () => new Promise((resolve) => setTimeout(resolve, 100));
