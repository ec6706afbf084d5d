export { AccountBar } from './AccountBar';
export { ShellScreens } from './ShellScreens';
export { type OverlayZone, type ShellSlots } from './slots';
export { type FeatureStart, startShell } from './startShell';
export { guardedSlots } from './slots';
