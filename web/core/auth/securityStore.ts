import type { AuthSession } from '../api';
import { createAccountStore } from '../accountScope';

// The signed-in devices shown in the security settings. Loaded only on request, so it starts empty.

export interface SecurityState {
  sessions: AuthSession[];
  loading: boolean;
}

export const emptySecurityState: SecurityState = { sessions: [], loading: false };

export const useSecurityStore = createAccountStore<SecurityState>('security', () => emptySecurityState);
