import { create } from 'zustand';
import { settings, type FontScale, type ThemeMode } from '../settings';

// Theme and accessibility settings, applied to the document root so the stylesheet can answer them.

export interface AccessibilitySettings {
  reducedMotion: boolean;
  highContrast: boolean;
  lowSaturation: boolean;
  fontScale: FontScale;
}

export interface RootAttributes {
  'data-reduced-motion': string;
  'data-contrast': string;
  'data-saturation': string;
  fontSize: string;
}

export function rootAttributes(a11y: AccessibilitySettings): RootAttributes {
  return {
    'data-reduced-motion': a11y.reducedMotion ? 'true' : '',
    'data-contrast': a11y.highContrast ? 'high' : '',
    'data-saturation': a11y.lowSaturation ? 'low' : '',
    fontSize: `${a11y.fontScale}%`,
  };
}

export function applyTheme(mode: ThemeMode, root: HTMLElement = document.documentElement): void {
  root.setAttribute('data-theme', mode);
  root.style.colorScheme = mode;
}

export function applyAccessibility(
  a11y: AccessibilitySettings,
  root: HTMLElement = document.documentElement,
) {
  const { fontSize, ...attributes } = rootAttributes(a11y);
  for (const [name, value] of Object.entries(attributes)) root.setAttribute(name, value);
  root.style.fontSize = fontSize;
  settings.reducedMotion.write(a11y.reducedMotion);
  settings.highContrast.write(a11y.highContrast);
  settings.lowSaturation.write(a11y.lowSaturation);
  settings.uiFontScale.write(a11y.fontScale);
}

function storedAccessibility(): AccessibilitySettings {
  return {
    reducedMotion: settings.reducedMotion.read(),
    highContrast: settings.highContrast.read(),
    lowSaturation: settings.lowSaturation.read(),
    fontScale: settings.uiFontScale.read(),
  };
}

interface AccessibilityActions {
  setAccessibility(change: Partial<AccessibilitySettings>): void;
}

export const useAccessibility = create<AccessibilitySettings & AccessibilityActions>()((set) => ({
  ...storedAccessibility(),
  setAccessibility: (change) => set(change),
}));

function currentAccessibility(): AccessibilitySettings {
  const { reducedMotion, highContrast, lowSaturation, fontScale } = useAccessibility.getState();
  return { reducedMotion, highContrast, lowSaturation, fontScale };
}

/** Applies the settings now and after every change; answers the remover. */
export function keepAccessibilityApplied(): () => void {
  applyAccessibility(currentAccessibility());
  return useAccessibility.subscribe(() => applyAccessibility(currentAccessibility()));
}
