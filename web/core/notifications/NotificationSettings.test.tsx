import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { SOUND_KEYS } from '../settings';
import { NotificationModeCard } from './NotificationModeCard';
import { ensureNotificationPermission } from './notificationPermission';
import { useNotificationSettingsStore } from './notificationSettings';
import { SoundSettings } from './SoundSettings';
import { useSoundSettingsStore } from './soundSettings';

vi.mock('./notificationPermission', () => ({ ensureNotificationPermission: vi.fn() }));

const played: string[] = [];
class RecordingAudio {
  volume = 1;
  currentTime = 0;
  constructor(readonly src: string) {}
  play() {
    played.push(this.src);
    return Promise.resolve();
  }
}

const everyKeyOn = useSoundSettingsStore.getState().enabled;

beforeEach(() => {
  played.length = 0;
  vi.stubGlobal('Audio', RecordingAudio);
  useSoundSettingsStore.setState({ enabled: everyKeyOn, volume: 0.5 });
  useNotificationSettingsStore.setState({ mode: 'mentions', suppressMassMentions: true });
});

afterEach(() => vi.unstubAllGlobals());

// Label queries: role queries work out every accessible name in the list and crawl on a busy machine.
const preview = (label: string) => fireEvent.click(screen.getByLabelText(`Прослушать: ${label}`));
const volumeSlider = () => screen.getByLabelText(/Громкость звуков/);

describe('sound settings', () => {
  it('lists every sound in order, and stores a changed volume and a switched-off sound at once', () => {
    render(<SoundSettings />);
    const rows = [...document.querySelectorAll('.sound-row')].map((row) => row.textContent);
    expect(rows).toHaveLength(SOUND_KEYS.length);
    expect(rows[0]).toBe('Новое сообщениеПрослушать');
    expect(rows[12]).toBe('Заявка в друзьяПрослушать');
    fireEvent.change(volumeSlider(), { target: { value: '73' } });
    expect(screen.getByText('73%')).toBeTruthy();
    expect(localStorage.getItem('velmora_sound_volume')).toBe('0.73');
    fireEvent.click(screen.getByLabelText('Упоминание меня'));
    expect(JSON.parse(localStorage.getItem('velmora_sound_events')!)).toMatchObject({ mention: false });
  });

  it('previews through the player, so a switched-off sound and a volume of 0 stay silent', () => {
    render(<SoundSettings />);
    preview('Новое сообщение');
    fireEvent.click(screen.getByLabelText('Включил звук'));
    preview('Включил звук');
    fireEvent.change(volumeSlider(), { target: { value: '0' } });
    preview('Новое сообщение');
    preview('Заявка в друзья');
    expect(played).toEqual(['/sounds/message.wav']);
  });
});

describe('notification mode card', () => {
  it('sets the global mode, asking for the permission, and the mass-mention switch', () => {
    render(<NotificationModeCard />);
    const select = screen.getByRole('combobox', { name: 'Уведомления' });
    expect([...select.querySelectorAll('option')].map((option) => option.textContent)).toEqual([
      'Все',
      'Упоминания',
      'Ничего',
    ]);
    fireEvent.change(select, { target: { value: 'all' } });
    expect(localStorage.getItem('velmora_notification_mode')).toBe('all');
    expect(ensureNotificationPermission).toHaveBeenCalled();
    fireEvent.click(screen.getByRole('checkbox', { name: 'Подавлять @everyone/@here' }));
    expect(localStorage.getItem('velmora_suppress_mass_mentions')).toBe('false');
  });
});
