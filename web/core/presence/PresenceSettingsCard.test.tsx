import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { useClientStore } from '../store/ClientStore';
import { PresenceSettingsCard } from './PresenceSettingsCard';
import { useOwnPresenceStore } from './presenceStore';

const clientStart = useClientStore.getState();
const ownStart = useOwnPresenceStore.getState();
afterEach(() => {
  useClientStore.setState(clientStart, true);
  useOwnPresenceStore.setState(ownStart, true);
});

const hint = () => document.querySelector('.presence-settings-detection .field-hint')?.textContent;

describe('presence settings', () => {
  it('hints at the detection state and stores the check box at once', () => {
    render(<PresenceSettingsCard />);
    const box = screen.getByRole('checkbox', { name: 'Автоопределение игр' });
    expect((box as HTMLInputElement).checked).toBe(true);
    expect(hint()).toBe('Игра не запущена — статус «Играет» выставится автоматически.');
    act(() => useOwnPresenceStore.setState({ detectedGame: { name: 'Terraria', coverUrl: null } }));
    expect(hint()).toBe('Сейчас определена игра: Terraria');
    fireEvent.click(box);
    expect(localStorage.getItem('velmora_game_autodetect')).toBe('false');
    expect(hint()).toBe('Выключено — активность задаётся вручную.');
  });

  it('stores the activity mode and text as they change, the text cut to 64 characters', () => {
    render(<PresenceSettingsCard />);
    const select = screen.getByRole('combobox', { name: 'Активность' });
    expect([...select.querySelectorAll('option')].map((option) => option.textContent)).toEqual([
      'Играет',
      'Слушает',
      'Смотрит',
    ]);
    fireEvent.change(select, { target: { value: 'watching' } });
    expect(localStorage.getItem('velmora_activity_mode')).toBe('watching');
    const text = screen.getByPlaceholderText('Название активности');
    fireEvent.change(text, { target: { value: 'я'.repeat(70) } });
    expect(useClientStore.getState().activityText).toBe('я'.repeat(64));
    expect(localStorage.getItem('velmora_activity_text')).toBe('я'.repeat(64));
  });

  it('sets the chosen status from its picker, marking the chosen button', () => {
    render(<PresenceSettingsCard />);
    fireEvent.click(screen.getByRole('button', { name: 'Не беспокоить' }));
    expect(localStorage.getItem('velmora_presence_status')).toBe('dnd');
    const buttons = [...document.querySelectorAll('.presence-switcher button')];
    expect(buttons.map((button) => button.getAttribute('title'))).toEqual([
      'Онлайн',
      'Отошел',
      'Не беспокоить',
      'Невидимый',
    ]);
    expect(buttons.map((button) => button.classList.contains('is-active'))).toEqual([
      false,
      false,
      true,
      false,
    ]);
  });
});
