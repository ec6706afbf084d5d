import { type ChildProcess, spawn } from 'node:child_process';
import { createServer } from 'node:net';

// A minimal W3C WebDriver client: the desktop tests need only sessions and script execution.

export async function freePort(): Promise<number> {
  return new Promise((done, fail) => {
    const server = createServer();
    server.once('error', fail);
    server.listen(0, '127.0.0.1', () => {
      const address = server.address();
      const port = typeof address === 'object' && address ? address.port : 0;
      server.close(() => done(port));
    });
  });
}

interface WebDriverAnswer<T> {
  value: T & { error?: string; message?: string };
}

export class WebDriverSession {
  constructor(
    private readonly baseUrl: string,
    readonly id: string,
  ) {}

  private async command<T>(method: string, path: string, body?: unknown): Promise<T> {
    const response = await fetch(`${this.baseUrl}/session/${this.id}${path}`, {
      method,
      headers: { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = (await response.json()) as WebDriverAnswer<T>;
    if (!response.ok) throw new Error(`WebDriver ${path}: ${answer.value.error} ${answer.value.message}`);
    return answer.value;
  }

  /** Runs `script` as a function body in the page; `arguments` holds `args`. */
  execute<T>(script: string, args: unknown[] = []): Promise<T> {
    return this.command<T>('POST', '/execute/sync', { script, args });
  }

  /** Like `execute`, but the script calls `arguments[arguments.length - 1]` with its result. */
  executeAsync<T>(script: string, args: unknown[] = []): Promise<T> {
    return this.command<T>('POST', '/execute/async', { script, args });
  }

  /** Clicks the element `selector` finds the way a person would, with a real user gesture. */
  async click(selector: string): Promise<void> {
    const element = await this.command<Record<string, string>>('POST', '/element', {
      using: 'css selector',
      value: selector,
    });
    await this.command('POST', `/element/${Object.values(element)[0]}/click`, {});
  }

  async waitFor<T>(script: string, timeoutMs = 15_000): Promise<T> {
    const deadline = Date.now() + timeoutMs;
    let last: unknown;
    while (Date.now() < deadline) {
      try {
        last = await this.execute<T>(script);
        if (last) return last as T;
      } catch (error) {
        last = error;
      }
      await new Promise((done) => setTimeout(done, 100));
    }
    throw new Error(`Timed out waiting for: ${script} (last: ${String(last)})`);
  }

  async delete(): Promise<void> {
    await fetch(`${this.baseUrl}/session/${this.id}`, { method: 'DELETE' }).catch(() => undefined);
  }
}

export class WebKitDriver {
  private constructor(
    private readonly process: ChildProcess,
    readonly baseUrl: string,
  ) {}

  /** Starts WebKitWebDriver; the programs it launches inherit `env`. */
  static async start(env: NodeJS.ProcessEnv): Promise<WebKitDriver> {
    const port = await freePort();
    const child = spawn('WebKitWebDriver', [`--port=${port}`], {
      env,
      stdio: ['ignore', 'ignore', 'inherit'],
    });
    const driver = new WebKitDriver(child, `http://127.0.0.1:${port}`);
    const deadline = Date.now() + 10_000;
    while (Date.now() < deadline) {
      try {
        if ((await fetch(`${driver.baseUrl}/status`)).ok) return driver;
      } catch {
        // not listening yet
      }
      await new Promise((done) => setTimeout(done, 100));
    }
    child.kill();
    throw new Error('WebKitWebDriver did not start');
  }

  async newSession(binary: string, args: string[] = []): Promise<WebDriverSession> {
    const response = await fetch(`${this.baseUrl}/session`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({
        capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args } } },
      }),
    });
    const answer = (await response.json()) as WebDriverAnswer<{ sessionId: string }>;
    if (!response.ok) throw new Error(`WebDriver session: ${answer.value.error} ${answer.value.message}`);
    return new WebDriverSession(this.baseUrl, answer.value.sessionId);
  }

  async stop(): Promise<void> {
    if (this.process.exitCode !== null) return;
    const exited = new Promise((done) => this.process.once('exit', done));
    this.process.kill('SIGTERM');
    await exited;
  }
}
