import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { useClientStore } from '../store/ClientStore';
import { ThemeSwitcher } from './ThemeSwitcher';

const clientStart = useClientStore.getState();
afterEach(() => useClientStore.setState(clientStart, true));

const activeLabels = () =>
  Array.from(document.querySelectorAll('.theme-switcher .is-active'), (button) =>
    button.getAttribute('title'),
  );

describe('theme switcher', () => {
  it('marks the current theme and switches and stores the chosen one', () => {
    render(<ThemeSwitcher />);
    expect(screen.getByRole('group', { name: 'Тема оформления' })).toBeTruthy();
    expect(activeLabels()).toEqual(['Светлая тема']);

    fireEvent.click(screen.getByRole('button', { name: 'Темная тема' }));

    expect(useClientStore.getState().themeMode).toBe('dark');
    expect(localStorage.getItem('velmora_theme')).toBe('dark');
    expect(activeLabels()).toEqual(['Темная тема']);
  });
});
