import { create } from 'zustand';
import type { ServerFuel } from '../../core/api';
import { registerAccountReset } from '../../core/accountScope';

// The fuel dialog: which server it is open for, the level record it shows and whether a button's
// call is on its way.

export interface FuelState {
  serverId: string | null;
  record: ServerFuel | null;
  working: boolean;
  error: string | null;
}

export const closedFuel: FuelState = { serverId: null, record: null, working: false, error: null };

export const useFuelStore = create<FuelState>()(() => closedFuel);

export function closeFuelDialog(): void {
  useFuelStore.setState(closedFuel, true);
}

registerAccountReset('fuel', closeFuelDialog);
