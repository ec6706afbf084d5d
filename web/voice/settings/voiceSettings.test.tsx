import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { VoicePrefs } from '../../core/settings';
import { FakeMediaTrack, fakeStream } from '../testing/fakeMedia';
import { useVoiceStore } from '../voiceStore';
import { inputProfile, profileFilters, type InputProfile } from './inputProfile';
import { deviceLabel } from './mediaDevices';
import { meterLevel, startMicTest, type MicTestMedia } from './micMeter';
import { VoiceVideoSettingsCard } from './VoiceVideoSettingsCard';

vi.setConfig({ testTimeout: 20_000 });

const filters = (noiseSuppression: boolean, echoCancellation: boolean, autoGainControl: boolean) => ({
  noiseSuppression,
  echoCancellation,
  autoGainControl,
});

describe('input profiles', () => {
  it.each<[ReturnType<typeof filters>, InputProfile]>([
    [filters(true, true, true), 'isolation'],
    [filters(false, false, false), 'studio'],
    [filters(true, false, false), 'custom'],
    [filters(false, true, true), 'custom'],
  ])('%o is %s', (prefs, profile) => {
    expect(inputProfile(prefs)).toBe(profile);
  });

  it.each<[InputProfile, ReturnType<typeof filters>, ReturnType<typeof filters>]>([
    ['custom', filters(true, true, true), filters(true, true, true)],
    ['custom', filters(false, false, false), filters(true, false, false)],
    ['custom', filters(false, true, false), filters(true, true, false)],
    ['isolation', filters(false, true, false), filters(true, true, true)],
    ['studio', filters(true, true, true), filters(false, false, false)],
  ])('choosing %s from %o sets %o', (profile, from, to) => {
    expect(profileFilters(profile, from)).toEqual(to);
  });
});

describe('the microphone meter', () => {
  it.each<[string, number[], number]>([
    ['silence', [128, 128, 128], 0],
    ['a peak byte of 0', [128, 0, 128], 100],
    ['a peak byte of 255', [128, 255], 100],
    ['a peak of 91 fills it', [128 + 91], 100],
    ['half of full scale', [128 - 64, 128 + 10], 70],
    ['a whisper', [130, 126], 2],
  ])('%s', (_, samples, level) => {
    expect(meterLevel(Uint8Array.from(samples))).toBe(level);
  });

  function fakeMicMedia(samples: number[]) {
    const track = new FakeMediaTrack('audio');
    const analyser = {
      fftSize: 0,
      getByteTimeDomainData: (into: Uint8Array) => into.set(samples.slice(0, into.length)),
    };
    const context = {
      createAnalyser: () => analyser,
      createMediaStreamSource: vi.fn(() => ({ connect: vi.fn() })),
      close: vi.fn(async () => undefined),
    };
    const frames: (() => void)[] = [];
    let requested = 0;
    const media: MicTestMedia = {
      getUserMedia: vi.fn(async () => fakeStream(track)),
      createAudioContext: () => context as unknown as AudioContext,
      requestFrame: (callback) => {
        frames.push(callback);
        return ++requested;
      },
      cancelFrame: vi.fn(),
    };
    return { media, track, analyser, context, frames };
  }

  it('reads the chosen microphone every frame and lets go of everything when stopped', async () => {
    const fake = fakeMicMedia([128, 255]);
    const levels: number[] = [];
    const stop = await startMicTest('mic-2', (level) => levels.push(level), fake.media);
    expect(fake.media.getUserMedia).toHaveBeenCalledWith({ audio: { deviceId: { exact: 'mic-2' } } });
    expect(fake.analyser.fftSize).toBe(512);
    fake.frames.shift()?.();
    fake.frames.shift()?.();
    expect(levels).toEqual([100, 100]);
    stop();
    expect(fake.media.cancelFrame).toHaveBeenCalledWith(3);
    expect(fake.track.stopped).toBe(true);
    expect(fake.context.close).toHaveBeenCalled();
  });

  it('asks for any microphone when none is chosen', async () => {
    const fake = fakeMicMedia([128]);
    (await startMicTest(undefined, () => undefined, fake.media))();
    expect(fake.media.getUserMedia).toHaveBeenCalledWith({ audio: true });
  });
});

it.each([
  [{ label: '', deviceId: 'abcdef123' }, 'audioinput', 'Микрофон abcdef'],
  [{ label: '', deviceId: 'xyz' }, 'audiooutput', 'Динамик xyz'],
  [{ label: 'USB Mic', deviceId: 'abcdef123' }, 'audioinput', 'USB Mic'],
] as const)('labels %o as %s', (device, kind, label) => {
  expect(deviceLabel(device, kind)).toBe(label);
});

describe('the voice and video settings card', () => {
  const device = (kind: MediaDeviceKind, deviceId: string, label = '') =>
    ({ kind, deviceId, label, groupId: '' }) as MediaDeviceInfo;
  let listed: MediaDeviceInfo[];
  let probe: () => Promise<MediaStream>;
  const devices = new EventTarget() as EventTarget & {
    getUserMedia: ReturnType<typeof vi.fn>;
    enumerateDevices: ReturnType<typeof vi.fn>;
  };
  const probeTrack = new FakeMediaTrack('audio');

  beforeEach(() => {
    listed = [device('audioinput', 'mic-1abcdef'), device('audiooutput', 'out-1', 'Наушники')];
    probe = async () => fakeStream(probeTrack);
    devices.getUserMedia = vi.fn(() => probe());
    devices.enumerateDevices = vi.fn(async () => listed);
    vi.stubGlobal('navigator', { ...navigator, mediaDevices: devices });
    useVoiceStore.getState().mergePrefs({ inputDeviceId: 'mic-1abcdef', noiseSuppression: true });
  });

  afterEach(() => {
    vi.unstubAllGlobals();
    localStorage.clear();
    useVoiceStore.setState({
      prefs: { noiseSuppression: true, echoCancellation: true, autoGainControl: true },
    });
  });

  const options = (name: string) =>
    [...(screen.getByRole('combobox', { name }) as HTMLSelectElement).options].map((option) => option.text);

  it('asks for the microphone once, lets it go, and lists devices, again when they change', async () => {
    render(<VoiceVideoSettingsCard />);
    await vi.waitFor(() => expect(options('Микрофон')).toEqual(['По умолчанию', 'Микрофон mic-1a']));
    expect(options('Динамик')).toEqual(['По умолчанию', 'Наушники']);
    expect(devices.getUserMedia).toHaveBeenCalledWith({ audio: true });
    expect(probeTrack.stopped).toBe(true);

    listed = [...listed, device('audioinput', 'mic-2', 'Гарнитура')];
    act(() => void devices.dispatchEvent(new Event('devicechange')));
    await vi.waitFor(() => expect(options('Микрофон')).toContain('Гарнитура'));
    expect(devices.getUserMedia).toHaveBeenCalledTimes(1);
    expect(screen.queryByText(/Нет доступа к микрофону/)).toBeNull();
  });

  it('says when the microphone is refused, and still lists the devices', async () => {
    probe = () => Promise.reject(new DOMException('Permission denied', 'NotAllowedError'));
    render(<VoiceVideoSettingsCard />);
    expect(
      await screen.findByText('Нет доступа к микрофону. Разрешите доступ в настройках системы или браузера.'),
    ).toBeTruthy();
    await vi.waitFor(() => expect(options('Микрофон')).toHaveLength(2));
  });

  it('"По умолчанию" removes the stored device id', async () => {
    render(<VoiceVideoSettingsCard />);
    await vi.waitFor(() => expect(options('Микрофон')).toHaveLength(2));
    fireEvent.change(screen.getByRole('combobox', { name: 'Микрофон' }), { target: { value: '' } });
    const stored = JSON.parse(localStorage.getItem('velmora_voice_prefs') ?? '{}') as VoicePrefs;
    expect('inputDeviceId' in stored).toBe(false);
    expect(useVoiceStore.getState().prefs.inputDeviceId).toBeUndefined();
  });

  const radio = (name: RegExp) => screen.getByRole('radio', { name }) as HTMLInputElement;
  const filterBoxes = () => screen.queryAllByRole('checkbox', { name: /Шумоподавление|эха|AGC/ });

  it('keeps "Изоляция голоса" when "Пользовательский" would change nothing', () => {
    render(<VoiceVideoSettingsCard />);
    fireEvent.click(radio(/Пользовательский/));
    expect(radio(/Изоляция голоса/).checked).toBe(true);
    expect(filterBoxes()).toEqual([]);
  });

  it('from "Студия" the custom profile turns noise suppression on; unticking it back is "Студия"', () => {
    render(<VoiceVideoSettingsCard />);
    fireEvent.click(radio(/Студия/));
    fireEvent.click(radio(/Пользовательский/));
    expect(useVoiceStore.getState().prefs).toMatchObject(filters(true, false, false));
    expect(filterBoxes().map((box) => (box as HTMLInputElement).checked)).toEqual([true, false, false]);

    fireEvent.click(screen.getByRole('checkbox', { name: 'Шумоподавление' }));
    expect(radio(/Студия/).checked).toBe(true);
    expect(filterBoxes()).toEqual([]);
  });

  /** A microphone that peaks at full scale, read every 10 ms. */
  function stubLoudAudioGraph(): void {
    const analyser = { fftSize: 0, getByteTimeDomainData: (into: Uint8Array) => into.fill(255, 0, 1) };
    vi.stubGlobal(
      'AudioContext',
      class {
        createAnalyser = () => analyser;
        createMediaStreamSource = () => ({ connect: () => undefined });
        close = async () => undefined;
      },
    );
    vi.stubGlobal('requestAnimationFrame', (callback: () => void) => setTimeout(callback, 10));
    vi.stubGlobal('cancelAnimationFrame', (handle: number) => clearTimeout(handle));
  }

  it('runs the microphone test until stopped, and says so when the microphone is refused', async () => {
    stubLoudAudioGraph();
    render(<VoiceVideoSettingsCard />);
    const fill = () => (document.querySelector('.mic-meter-fill') as HTMLElement).style.width;

    fireEvent.click(screen.getByRole('button', { name: 'Проверка микрофона' }));
    await screen.findByRole('button', { name: 'Остановить проверку' });
    await vi.waitFor(() => expect(fill()).toBe('100%'));
    fireEvent.click(screen.getByRole('button', { name: 'Остановить проверку' }));
    expect(fill()).toBe('0%');

    probe = () => Promise.reject(new DOMException('Permission denied', 'NotAllowedError'));
    fireEvent.click(screen.getByRole('button', { name: 'Проверка микрофона' }));
    expect(await screen.findByText(/Нет доступа к микрофону/)).toBeTruthy();
  });

  it('takes the refusal back once a later microphone test gets the microphone', async () => {
    stubLoudAudioGraph();
    probe = () => Promise.reject(new DOMException('Permission denied', 'NotAllowedError'));
    render(<VoiceVideoSettingsCard />);
    await screen.findByText(/Нет доступа к микрофону/);

    probe = async () => fakeStream(new FakeMediaTrack('audio'));
    fireEvent.click(screen.getByRole('button', { name: 'Проверка микрофона' }));
    await screen.findByRole('button', { name: 'Остановить проверку' });
    expect(screen.queryByText(/Нет доступа к микрофону/)).toBeNull();
  });

  it('offers every screen quality and the frame rates as FPS', () => {
    render(<VoiceVideoSettingsCard />);
    expect(options('Качество')).toEqual(['Авто', '480p', '720p', '1080p', '1440p']);
    expect(options('Кадры/сек')).toEqual(['15 FPS', '30 FPS', '60 FPS']);
    fireEvent.click(screen.getByRole('checkbox', { name: 'Транслировать системный звук' }));
    expect(localStorage.getItem('velmora_screen_audio')).toBe('false');
  });
});
