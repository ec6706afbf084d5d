import { accountGuard } from '../../core/accountScope';
import { addServerFuel, removeServerFuel, serverFuel } from '../../core/api';
import type { ServerFuel } from '../../core/api';
import { PAYMENT_FAILED, buy } from '../../core/payments';
import { useClientStore } from '../../core/store';
import { errorText } from '../../core/api';
import { currentAccessToken } from '../../core/auth';
import { useFuelStore } from './fuelStore';

// The fuel dialog's calls. One runs at a time; an answer counts only while the dialog is still open
// for its server and the account has not changed.

export const FUEL_LOAD_FAILED = 'Не удалось загрузить';
export const FUEL_CHANGE_FAILED = 'Не получилось';

function currentCheck(serverId: string): () => boolean {
  const sameAccount = accountGuard();
  return () => sameAccount() && useFuelStore.getState().serverId === serverId;
}

export async function openFuelDialog(): Promise<void> {
  const serverId = useClientStore.getState().activeServerId;
  const token = currentAccessToken();
  if (!serverId || !token) return;
  useFuelStore.setState({ serverId, record: null, working: false, error: null }, true);
  const current = currentCheck(serverId);
  try {
    const record = await serverFuel(token, serverId);
    if (current()) useFuelStore.setState({ record });
  } catch (error) {
    if (current()) useFuelStore.setState({ error: errorText(error, FUEL_LOAD_FAILED) });
  }
}

/** Runs one button's call; the next button waits until this one has answered. */
async function runOne(
  fallback: string,
  call: (token: string, serverId: string) => Promise<ServerFuel | null>,
): Promise<void> {
  const { serverId, working } = useFuelStore.getState();
  const token = currentAccessToken();
  if (!serverId || !token || working) return;
  const current = currentCheck(serverId);
  useFuelStore.setState({ working: true, error: null });
  try {
    const record = await call(token, serverId);
    if (current() && record) useFuelStore.setState({ record });
  } catch (error) {
    if (current()) useFuelStore.setState({ error: errorText(error, fallback) });
  } finally {
    if (current()) useFuelStore.setState({ working: false });
  }
}

export function addFuelUnit(): Promise<void> {
  return runOne(FUEL_CHANGE_FAILED, (token, serverId) => addServerFuel(token, serverId, 1));
}

export function removeFuelUnit(): Promise<void> {
  return runOne(FUEL_CHANGE_FAILED, (token, serverId) => removeServerFuel(token, serverId, 1));
}

/** Payment happens on the provider's page; the record changes when the dialog is next opened. */
export function buyFuel(): Promise<void> {
  return runOne(PAYMENT_FAILED, async () => {
    await buy('fuel');
    return null;
  });
}
