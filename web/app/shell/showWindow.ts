import { isInsideHost, showCurrentWindow } from '../../core/host';
import { useClientStore } from '../../core/store';
import { isFirstScreenReady } from './screenChoice';
import { markStartup } from '../../core/shell';
import { useShellStore } from '../../core/shell';

function firstScreenReady(): boolean {
  const { session, user } = useClientStore.getState();
  return isFirstScreenReady({
    hasSession: session !== null,
    hasUser: user !== null,
    profileLoading: useShellStore.getState().profileLoading,
  });
}

/** Inside the host, shows the hidden window once, as soon as the first real screen is up. */
export function showWindowWhenReady(show: () => Promise<void> = showCurrentWindow): () => void {
  if (!isInsideHost()) return () => undefined;
  const stops: (() => void)[] = [];
  const stop = () => stops.splice(0).forEach((remove) => remove());
  const check = () => {
    if (!firstScreenReady()) return;
    stop();
    markStartup('show-requested');
    show().catch((error: unknown) => console.error('[shell] showing the window failed', error));
  };
  stops.push(useClientStore.subscribe(check), useShellStore.subscribe(check));
  check();
  return stop;
}
