// The only module that touches the host's globals. Every other module reaches the host through
// `isInsideHost`, `invoke` and `listen`, and skips host features when `isInsideHost()` is false.

/** Records answered by the host's own commands. */
export interface RunningProcess {
  name: string;
  start_time: number;
}

export interface CaptureSource {
  id: number;
  kind: 'screen' | 'window';
  title: string;
  app_name: string;
  thumbnail: string | null;
  is_primary: boolean;
}

/** Every command the page may send, with its argument object and its answer. */
export interface HostCommands {
  open_external: { args: { url: string }; answer: null };
  list_running_processes: { args: Record<string, never>; answer: RunningProcess[] };
  list_capture_sources: { args: Record<string, never>; answer: CaptureSource[] };
  mark_capture_window: { args: { id: number }; answer: null };
  unmark_capture_window: { args: { id: number }; answer: null };
  start_native_screen_share: {
    args: {
      url: string;
      token: string;
      kind: string;
      id: number;
      height: number;
      maxHeight: number;
      fps: number;
      audio: boolean;
    };
    answer: null;
  };
  stop_native_screen_share: { args: Record<string, never>; answer: null };
  set_native_screen_height: { args: { height: number }; answer: null };
}

/** Every event the host emits, with its payload. */
export interface HostEvents {
  'velmora://window-closing': null;
  'velmora://presence-status': 'online' | 'idle' | 'dnd' | 'offline';
  'velmora://screenshare-failed': string;
  'deep-link': string;
}

export type HostCommand = keyof HostCommands;
export type HostEvent = keyof HostEvents;

interface HostMarker {
  invoke(command: string, args: unknown): Promise<unknown>;
  listen(event: string, handler: (event: { payload: unknown }) => void): Promise<() => void>;
}

declare global {
  interface Window {
    __velmoraHost?: HostMarker;
  }
}

export function isInsideHost(): boolean {
  return typeof window !== 'undefined' && window.__velmoraHost !== undefined;
}

function marker(): HostMarker {
  const host = window.__velmoraHost;
  if (!host) throw new Error('Not running inside the Velmora host');
  return host;
}

export function invoke<C extends HostCommand>(
  command: C,
  ...args: HostCommands[C]['args'] extends Record<string, never> ? [] : [HostCommands[C]['args']]
): Promise<HostCommands[C]['answer']> {
  return marker().invoke(command, args[0] ?? {}) as Promise<HostCommands[C]['answer']>;
}

export function listen<E extends HostEvent>(
  event: E,
  handler: (event: { payload: HostEvents[E] }) => void,
): Promise<() => void> {
  return marker().listen(event, handler as (event: { payload: unknown }) => void);
}
