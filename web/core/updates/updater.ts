import { buildConfig } from '../config';
import { checkForUpdate, installUpdate, isInsideHost, restartApp } from '../host';
import { showError } from '../notices';
import { useUpdaterStore } from './updaterStore';

// The page's side of self-updates: a quiet background probe that only learns whether a newer
// version exists, and the install run the user starts, which reports each step in the banner.

export const FIRST_PROBE_MS = 2200;
export const PROBE_EVERY_MS = 180_000;
export const RESTART_DELAY_MS = 1800;
export const ONLY_INSIDE_HOST = 'Проверка обновлений доступна только в установленном клиенте';

export async function probeForUpdate(): Promise<void> {
  try {
    const update = await checkForUpdate();
    useUpdaterStore.setState({ availableVersion: update?.version ?? null });
    if (update) console.info(`[updater] доступно обновление ${update.version} — ждём клика`);
  } catch (error) {
    console.warn('[updater] probe failed:', error);
  }
}

/** Inside the host: a probe 2.2 s after start and every 180 s counted from the start. */
export function startUpdateProbes(): () => void {
  if (!isInsideHost()) return () => undefined;
  const first = setTimeout(() => void probeForUpdate(), FIRST_PROBE_MS);
  const every = setInterval(() => void probeForUpdate(), PROBE_EVERY_MS);
  return () => {
    clearTimeout(first);
    clearInterval(every);
  };
}

/** The host answers failures as plain strings; errors of the page carry their message. */
function failureText(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

export function installFailedText(error: unknown): string {
  return (
    `Не удалось обновиться автоматически (${failureText(error)}). ` +
    `Скачайте новую версию вручную: ${buildConfig.downloadPage}`
  );
}

const wait = (ms: number) => new Promise<void>((done) => setTimeout(done, ms));

/** Checks, downloads, verifies and installs, then restarts into the new version. */
export async function installAvailableUpdate(): Promise<void> {
  if (!isInsideHost()) {
    showError(ONLY_INSIDE_HOST);
    return;
  }
  useUpdaterStore.setState({ busy: true });
  showError(null);
  console.info('[updater] checking for updates...');
  try {
    const update = await checkForUpdate();
    if (!update) {
      console.info('[updater] no update available');
      showError('У вас установлена последняя версия Velmora');
      return;
    }
    console.info(`[updater] update found: ${update.version}, downloading...`);
    showError(`Найдена версия ${update.version}. Загружаю обновление...`);
    await installUpdate();
    console.info('[updater] update installed successfully');
    showError(`Обновление ${update.version} установлено. Перезапускаю Velmora…`);
    await wait(RESTART_DELAY_MS);
    await restartApp();
  } catch (error) {
    console.error('[updater] check/install failed:', error);
    showError(installFailedText(error));
  } finally {
    useUpdaterStore.setState({ busy: false });
  }
}
