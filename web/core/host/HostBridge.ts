// The only module that touches the host's globals. Every other module reaches the host through
// `isInsideHost`, `invoke`, `listen` and the typed helpers below, and skips host features when
// `isInsideHost()` is false.
//
// Transport: the host injects `window.__velmoraHost` before any page script runs (only in its
// windows "main" and "whatsnew"). `invoke` sends the command and its argument object to the host
// and settles with the command's JSON answer, or fails with its error string. `listen` registers a
// handler for a host event inside the page; the host delivers every event to each listening page in
// the order it emitted them.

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

/** A newer version found by the host's update check. */
export interface UpdateInfo {
  version: string;
  currentVersion: string;
  date: string | null;
  body: string | null;
}

/** Settings of a window opened through the host. `url` is relative to the application. */
export interface NewWindowOptions {
  label: string;
  url: string;
  title: string;
  width: number;
  height: number;
  resizable: boolean;
  center: boolean;
  alwaysOnTop: boolean;
}

type NoArgs = Record<string, never>;

/** Every command the page may send, with its argument object and its answer. */
export interface HostCommands {
  open_external: { args: { url: string }; answer: null };
  list_running_processes: { args: NoArgs; answer: RunningProcess[] };
  list_capture_sources: { args: NoArgs; answer: CaptureSource[] };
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
  stop_native_screen_share: { args: NoArgs; answer: null };
  set_native_screen_height: { args: { height: number }; answer: null };
  show_current_window: { args: NoArgs; answer: null };
  close_current_window: { args: NoArgs; answer: null };
  set_current_window_fullscreen: { args: { fullscreen: boolean }; answer: null };
  open_window: { args: NewWindowOptions; answer: null };
  app_version: { args: NoArgs; answer: string };
  update_check: { args: NoArgs; answer: UpdateInfo | null };
  update_install: { args: NoArgs; answer: null };
  app_restart: { args: NoArgs; answer: null };
  notification_permission_granted: { args: NoArgs; answer: boolean };
  notification_permission_request: { args: NoArgs; answer: string };
  notify: { args: { title: string; body: string }; answer: null };
  deep_links_current: { args: NoArgs; answer: string[] | null };
}

/** Every event the host emits, with its payload. */
export interface HostEvents {
  'velmora://window-closing': null;
  'velmora://presence-status': 'online' | 'idle' | 'dnd' | 'offline';
  'velmora://screenshare-failed': string;
  'deep-link': string;
  /** URLs handed to the running program by a later start (the open-URL listeners). */
  'velmora://open-url': string[];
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
  ...args: HostCommands[C]['args'] extends NoArgs ? [] : [HostCommands[C]['args']]
): Promise<HostCommands[C]['answer']> {
  return marker().invoke(command, args[0] ?? {}) as Promise<HostCommands[C]['answer']>;
}

export function listen<E extends HostEvent>(
  event: E,
  handler: (event: { payload: HostEvents[E] }) => void,
): Promise<() => void> {
  return marker().listen(event, handler as (event: { payload: unknown }) => void);
}

export async function showCurrentWindow(): Promise<void> {
  await invoke('show_current_window');
}

export async function closeCurrentWindow(): Promise<void> {
  await invoke('close_current_window');
}

export async function setCurrentWindowFullscreen(fullscreen: boolean): Promise<void> {
  await invoke('set_current_window_fullscreen', { fullscreen });
}

/** A window opened through the host; a failure to create it is reported once to its handlers. */
export class HostWindow {
  private failure: string | null = null;
  private readonly failureHandlers = new Set<(error: string) => void>();

  constructor(readonly label: string) {}

  /** `handler` runs once if the host could not create the window, even if that already happened. */
  onCreationError(handler: (error: string) => void): void {
    if (this.failure !== null) handler(this.failure);
    else this.failureHandlers.add(handler);
  }

  reportCreationError(error: string): void {
    if (this.failure !== null) return;
    this.failure = error;
    for (const handler of this.failureHandlers) handler(error);
    this.failureHandlers.clear();
  }
}

export function openWindow(options: NewWindowOptions): HostWindow {
  const created = new HostWindow(options.label);
  invoke('open_window', options).catch((error: unknown) => created.reportCreationError(String(error)));
  return created;
}

export function appVersion(): Promise<string> {
  return invoke('app_version');
}

export function checkForUpdate(): Promise<UpdateInfo | null> {
  return invoke('update_check');
}

export async function installUpdate(): Promise<void> {
  await invoke('update_install');
}

export async function restartApp(): Promise<void> {
  await invoke('app_restart');
}

export function isNotificationPermissionGranted(): Promise<boolean> {
  return invoke('notification_permission_granted');
}

export function requestNotificationPermission(): Promise<string> {
  return invoke('notification_permission_request');
}

export async function sendNotification(notification: { title: string; body: string }): Promise<void> {
  await invoke('notify', notification);
}

/** The deep link the program was started with, or the latest one handed over; null when none. */
export function currentDeepLinks(): Promise<string[] | null> {
  return invoke('deep_links_current');
}

/** Subscribes to URLs handed over by later starts; answers the function that unsubscribes. */
export function onOpenUrls(handler: (urls: string[]) => void): Promise<() => void> {
  return listen('velmora://open-url', (event) => handler(event.payload));
}

/**
 * Opens a page in the system browser. A plain browser has no host to ask, so it opens the page in
 * a new tab instead, without handing it this page or its address.
 */
export async function openExternal(url: string): Promise<void> {
  if (isInsideHost()) await invoke('open_external', { url });
  else window.open(url, '_blank', 'noopener,noreferrer');
}
