import type { Zone } from '../../core/store';

export type Screen = 'sign-in' | 'loading' | 'first-run' | 'main';

export interface ScreenInputs {
  hasSession: boolean;
  profileLoading: boolean;
  hasUser: boolean;
  serverCount: number;
  zone: Zone;
  onboardingSkipped: boolean;
}

export function chooseScreen(inputs: ScreenInputs): Screen {
  if (!inputs.hasSession) return 'sign-in';
  if (inputs.profileLoading || !inputs.hasUser) return 'loading';
  if (inputs.serverCount === 0 && inputs.zone !== 'home' && !inputs.onboardingSkipped) return 'first-run';
  return 'main';
}

/** The host shows the window once the first screen that needs no more loading is up. */
export function isFirstScreenReady(inputs: Pick<ScreenInputs, 'hasSession' | 'profileLoading' | 'hasUser'>) {
  return !inputs.hasSession || (!inputs.profileLoading && inputs.hasUser);
}
