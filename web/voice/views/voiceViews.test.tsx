import { fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Channel, User } from '../../core/api/records';
import { installRealtimeEffects } from '../../core/realtime/effects';
import { useClientStore } from '../../core/store/ClientStore';
import type { ParticipantView } from '../engine/voiceSnapshot';
import { EMPTY_SNAPSHOT } from '../engine/voiceSnapshot';
import { joinVoice, leaveVoice } from '../voiceController';
import { emptyVoiceSession, useVoiceStore } from '../voiceStore';
import { JoinedVoiceBlock } from './JoinedVoiceBlock';
import { PttKeyCapture } from './PttKeyCapture';
import { VoiceBar } from './VoiceBar';
import { VoiceJoinPill } from './VoiceJoinPill';
import { VoiceParticipantList } from './VoiceParticipantList';
import { VoiceToggles } from './VoiceToggles';

vi.mock('../voiceController', async (original) => ({
  ...(await original<typeof import('../voiceController')>()),
  joinVoice: vi.fn(() => Promise.resolve()),
  leaveVoice: vi.fn(() => Promise.resolve()),
}));

const voiceChannel = { id: 'v1', name: 'Штаб', channel_type: 'voice', server_id: 's1' } as Channel;

function person(identity: string, overrides: Partial<ParticipantView> = {}): ParticipantView {
  return {
    identity,
    name: identity,
    isLocal: false,
    isSpeaking: false,
    micEnabled: true,
    isScreenSharing: false,
    cameraEnabled: false,
    volume: 1,
    ...overrides,
  };
}

function inVoice(
  participants: ParticipantView[],
  extra: Partial<ReturnType<typeof useVoiceStore.getState>> = {},
) {
  useClientStore.setState({ channels: [voiceChannel], user: { id: 'me', username: 'я' } as User });
  useVoiceStore.setState({
    joinedChannelId: 'v1',
    joinedChannelName: 'Штаб',
    snapshot: { ...EMPTY_SNAPSHOT, participants },
    ...extra,
  });
}

let restoreEffects = () => undefined as void;
beforeEach(() => {
  restoreEffects = installRealtimeEffects({ playSound: () => undefined });
});

afterEach(() => {
  restoreEffects();
  useVoiceStore.setState({ ...emptyVoiceSession(), muted: false, deafened: false, pttKey: null });
  useClientStore.setState({ channels: [] });
});

describe('the join pill', () => {
  it.each([
    [{}, 'Войти в голос', false, false],
    [{ joinedChannelId: 'V1' }, 'Выйти из голоса', true, false],
    [{ connecting: true, joinedChannelId: 'v1' }, 'Подключаюсь…', true, true],
  ])('with %o reads %s', (state, text, active, disabled) => {
    useVoiceStore.setState(state);
    render(<VoiceJoinPill channel={voiceChannel} />);
    const pill = screen.getByRole('button', { name: text });
    expect(pill.classList.contains('is-active')).toBe(active);
    expect((pill as HTMLButtonElement).disabled).toBe(disabled);
  });

  it('joins this channel, or leaves it once joined', () => {
    const { rerender } = render(<VoiceJoinPill channel={voiceChannel} />);
    fireEvent.click(screen.getByRole('button', { name: 'Войти в голос' }));
    expect(joinVoice).toHaveBeenCalledWith('v1');
    useVoiceStore.setState({ joinedChannelId: 'v1' });
    rerender(<VoiceJoinPill channel={voiceChannel} />);
    fireEvent.click(screen.getByRole('button', { name: 'Выйти из голоса' }));
    expect(leaveVoice).toHaveBeenCalled();
  });

  it('is absent for a text channel', () => {
    const { container } = render(<VoiceJoinPill channel={{ id: 't1', channel_type: 'text' }} />);
    expect(container.childElementCount).toBe(0);
  });
});

describe('the push-to-talk key capture', () => {
  it('takes the next key press for itself, and Escape keeps the old key', () => {
    useVoiceStore.setState({ pttKey: 'KeyV' });
    const elsewhere = vi.fn();
    window.addEventListener('keydown', elsewhere);
    render(<PttKeyCapture />);
    const button = screen.getByRole('button', { name: 'V' });
    fireEvent.click(button);
    expect(button.textContent).toBe('Нажмите клавишу…');
    fireEvent.keyDown(document.body, { key: 'Escape', code: 'Escape' });
    expect(button.textContent).toBe('V');
    fireEvent.click(button);
    fireEvent.keyDown(document.body, { key: ' ', code: 'Space' });
    expect(button.textContent).toBe('Пробел');
    expect(localStorage.getItem('velmora_ptt_key')).toBe('Space');
    expect(elsewhere).not.toHaveBeenCalled();
    window.removeEventListener('keydown', elsewhere);
  });
});

describe('the voice bar', () => {
  it('is hidden while the joined channel is not in the shown server', () => {
    inVoice([person('me', { isLocal: true })]);
    useClientStore.setState({ channels: [] });
    const { container } = render(<VoiceBar />);
    expect(container.childElementCount).toBe(0);
  });

  it.each([
    [{ muted: false, deafened: false }, 'Подключено'],
    [{ muted: true, deafened: false }, 'Микрофон выключен'],
    [{ muted: true, deafened: true }, 'Звук отключен'],
    [{ muted: false, deafened: false, connecting: true }, 'Подключаюсь…'],
    [{ muted: true, deafened: true, connecting: true }, 'Подключаюсь…'],
  ])('with %o says %s', (state, status) => {
    inVoice([person('me', { isLocal: true })], state);
    render(<VoiceBar />);
    expect(screen.getByRole('region', { name: 'Голосовой штаб' }).textContent).toContain(`Штаб${status}`);
  });

  it('lists everyone with their marks and opens one person’s volume at a time', () => {
    inVoice(
      [
        person('me', { isLocal: true, name: 'Я' }),
        person('anna', { name: 'Анна', micEnabled: false, cameraEnabled: true, isSpeaking: true }),
        person('boris', { name: 'Борис', isScreenSharing: true, volume: 0.8 }),
      ],
      { participantVolumes: { anna: 40 } },
    );
    render(<VoiceBar />);
    const rows = within(screen.getByRole('list', { name: 'Участники голоса' })).getAllByRole('listitem');
    expect(rows.map((row) => row.textContent)).toEqual(['Я (вы)', 'Анна', 'Борис']);
    expect(rows[1]?.classList.contains('is-speaking')).toBe(true);
    expect(within(rows[1]!).getByLabelText('Микрофон выключен')).toBeTruthy();
    expect(within(rows[1]!).getByLabelText('Камера включена')).toBeTruthy();
    expect(within(rows[2]!).getByLabelText('Транслирует экран')).toBeTruthy();
    expect(within(rows[0]!).queryByRole('button', { name: 'Громкость участника' })).toBeNull();

    fireEvent.click(within(rows[1]!).getByRole('button', { name: 'Громкость участника' }));
    expect(screen.getByLabelText('Громкость 40%')).toBeTruthy();
    fireEvent.click(within(rows[2]!).getByRole('button', { name: 'Громкость участника' }));
    expect(screen.queryByLabelText('Громкость 40%')).toBeNull();
    fireEvent.change(screen.getByLabelText('Громкость 80%'), { target: { value: '0' } });
    expect(useVoiceStore.getState().participantVolumes).toEqual({ anna: 40, boris: 0 });
    expect(screen.getByLabelText('Громкость 0%')).toBeTruthy();
  });

  it('switches to push-to-talk and shows the key to assign', () => {
    inVoice([person('me', { isLocal: true })]);
    render(<VoiceBar />);
    fireEvent.click(screen.getByRole('button', { name: 'По кнопке' }));
    expect(localStorage.getItem('velmora_voice_input_mode')).toBe('ptt');
    expect(screen.getByTitle('Нажмите, затем нажмите нужную клавишу').textContent).toBe('Назначить');
  });
});

describe('the people under the joined channel', () => {
  it('marks oneself muted and deafened and others whose microphone is off', () => {
    inVoice(
      [person('me', { isLocal: true, name: 'Я' }), person('anna', { name: 'Анна', micEnabled: false })],
      {
        muted: true,
        deafened: true,
      },
    );
    render(<VoiceParticipantList channel={voiceChannel} />);
    const [self, anna] = screen.getAllByRole('listitem');
    expect(self?.textContent).toBe('ЯЯ (вы)');
    expect(within(self!).getByLabelText('Микрофон выключен')).toBeTruthy();
    expect(within(self!).getByLabelText('Звук выключен')).toBeTruthy();
    expect(within(anna!).getByLabelText('Микрофон выключен')).toBeTruthy();
    expect(within(anna!).queryByLabelText('Звук выключен')).toBeNull();
  });

  it('shows nothing under another channel', () => {
    inVoice([person('me', { isLocal: true })]);
    const { container } = render(<VoiceParticipantList channel={{ id: 'v2' }} />);
    expect(container.childElementCount).toBe(0);
  });
});

describe('the joined-voice block', () => {
  it('names the channel and leaves', () => {
    inVoice([person('me', { isLocal: true })]);
    render(<JoinedVoiceBlock />);
    expect(screen.getByText('В голосе — Штаб')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Отключиться' }));
    expect(leaveVoice).toHaveBeenCalled();
  });
});

describe('the account bar toggles', () => {
  it('work out of voice: deafening mutes too, and undeafening leaves the microphone muted', () => {
    render(<VoiceToggles />);
    fireEvent.click(screen.getByRole('button', { name: 'Выключить звук' }));
    const mic = screen.getByRole('button', { name: 'Включить микрофон' });
    expect(mic.classList.contains('is-off')).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: 'Включить звук' }));
    expect(screen.getByRole('button', { name: 'Выключить звук' }).classList.contains('is-off')).toBe(false);
    expect(mic.classList.contains('is-off')).toBe(true);
    expect([
      localStorage.getItem('velmora_voice_muted'),
      localStorage.getItem('velmora_voice_deafened'),
    ]).toEqual(['true', 'false']);
  });
});
