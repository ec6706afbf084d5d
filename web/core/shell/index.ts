export {
  type AccessibilitySettings,
  applyTheme,
  keepAccessibilityApplied,
  useAccessibility,
} from './appearance';
export { BrandLockup, BrandSymbol } from './BrandLockup';
export { installGlobalInput } from './globalInput';
export { connectHost, subscribeHostEvent } from './hostEvents';
export { draggedWidth, gridColumns, OVERLAY_ZONES, type PanelSide } from './layoutGrid';
export { useLayoutSettings } from './panelWidths';
export { forgetShellAccountState, useShellStore } from './shellStore';
export { markStartup } from './startupMarks';
export { StatusPicker } from './StatusPicker';
export { ThemeSwitcher } from './ThemeSwitcher';
export { closeOverlay, setZone, trackLastBaseZone } from './zones';
