import { Moon, Sun } from 'lucide-react';
import type { ThemeMode } from '../settings';
import { useClientStore } from '../store';

const THEME_BUTTONS: { mode: ThemeMode; label: string; Icon: typeof Moon }[] = [
  { mode: 'dark', label: 'Темная тема', Icon: Moon },
  { mode: 'light', label: 'Светлая тема', Icon: Sun },
];

export function ThemeSwitcher() {
  const themeMode = useClientStore((state) => state.themeMode);
  const setThemeMode = useClientStore((state) => state.setThemeMode);
  return (
    <div className="theme-switcher" role="group" aria-label="Тема оформления">
      {THEME_BUTTONS.map(({ mode, label, Icon }) => (
        <button
          key={mode}
          type="button"
          className={mode === themeMode ? 'is-active' : undefined}
          title={label}
          aria-label={label}
          aria-pressed={mode === themeMode}
          onClick={() => setThemeMode(mode)}
        >
          <Icon size={16} aria-hidden />
        </button>
      ))}
    </div>
  );
}
