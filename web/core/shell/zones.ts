import { useClientStore, type Zone } from '../store';
import { useShellStore } from './shellStore';

export function setZone(zone: Zone): void {
  useClientStore.getState().setActiveZone(zone);
}

/** Leaves an overlay zone for the last of "server" and "home" the user was in. */
export function closeOverlay(): void {
  setZone(useShellStore.getState().lastBaseZone);
}

/** Remembers every base zone, whoever sets it; answers the remover. */
export function trackLastBaseZone(): () => void {
  useShellStore.getState().rememberZone(useClientStore.getState().activeZone);
  return useClientStore.subscribe((state, previous) => {
    if (state.activeZone !== previous.activeZone) useShellStore.getState().rememberZone(state.activeZone);
  });
}
