import { errorText } from '../api';
import { isInsideHost, openWindow, type NewWindowOptions } from '../host';
import { settings } from '../settings';
import { showError } from '../notices';
import { useShellStore } from '../shell';
import { fetchManifest } from './manifest';
import { setInPageWhatsNew } from './updaterStore';

export const WHATS_NEW_DELAY_MS = 1500;
export const MANUAL_WHATS_NEW_FAILED = 'Не удалось получить список изменений';

const WHATS_NEW_WINDOW: Omit<NewWindowOptions, 'url'> = {
  label: 'whatsnew',
  title: 'Что нового · Velmora',
  width: 520,
  height: 620,
  resizable: false,
  center: true,
  alwaysOnTop: true,
};

export function fallbackNotes(version: string): string {
  return `Клиент обновлён до версии ${version}.`;
}

export function whatsNewWindowUrl(version: string, notes: string, theme: string): string {
  return `whatsnew.html?${new URLSearchParams({ version, notes, theme }).toString()}`;
}

/**
 * Inside the host the notes get their own small window; when it cannot be created (one is open
 * already, say) or outside the host, they show as a dialog in the page.
 */
export function showWhatsNew(version: string, notes: string): void {
  if (!isInsideHost()) {
    setInPageWhatsNew({ version, notes });
    return;
  }
  const theme = document.documentElement.getAttribute('data-theme') || 'dark';
  openWindow({ ...WHATS_NEW_WINDOW, url: whatsNewWindowUrl(version, notes, theme) }).onCreationError(() =>
    setInPageWhatsNew({ version, notes }),
  );
}

/** The manifest's notes when they are this version's; anything else falls back to a plain line. */
async function notesFor(version: string): Promise<string> {
  try {
    const manifest = await fetchManifest();
    if (manifest.version === null || manifest.version === version) return manifest.notes;
  } catch (error) {
    console.warn('[updater] the manifest for what is new could not be read', error);
  }
  return '';
}

/**
 * Shows what is new once per version: whenever the running version is known and differs from the
 * last one shown, after a short wait that a version change or the end of the page cancels.
 */
export function startWhatsNewAfterUpdate(): () => void {
  let timer: ReturnType<typeof setTimeout> | undefined;
  let stopped = false;
  const show = async (version: string) => {
    const notes = await notesFor(version);
    if (stopped || useShellStore.getState().appVersion !== version) return;
    showWhatsNew(version, notes || fallbackNotes(version));
    // Written as soon as the window was asked for: once per version, read or not.
    settings.whatsNewSeen.write(version);
  };
  const consider = (version: string) => {
    clearTimeout(timer);
    if (version === '' || version === settings.whatsNewSeen.read()) return;
    timer = setTimeout(() => void show(version), WHATS_NEW_DELAY_MS);
  };
  consider(useShellStore.getState().appVersion);
  const unsubscribe = useShellStore.subscribe((state, previous) => {
    if (state.appVersion !== previous.appVersion) consider(state.appVersion);
  });
  return () => {
    stopped = true;
    clearTimeout(timer);
    unsubscribe();
  };
}

/** "Что нового" from the account menu: the published notes, whatever the running version. */
export async function manualWhatsNew(): Promise<void> {
  try {
    const manifest = await fetchManifest();
    showWhatsNew(useShellStore.getState().appVersion || manifest.version || '', manifest.notes);
  } catch (error) {
    showError(errorText(error, MANUAL_WHATS_NEW_FAILED));
  }
}
