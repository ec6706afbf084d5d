import { create } from 'zustand';
import type { AuthSession } from '../api';

// The signed-in devices shown in the security settings. Loaded only on request, so it starts empty.

export interface SecurityState {
  sessions: AuthSession[];
  loading: boolean;
}

export const emptySecurityState: SecurityState = { sessions: [], loading: false };

export const useSecurityStore = create<SecurityState>()(() => emptySecurityState);
