import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { Track } from 'livekit-client';
import { http, HttpResponse } from 'msw';
import { setupServer } from 'msw/node';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import type { CaptureSource } from '../../core/host/HostBridge';
import type { Channel, User } from '../../core/api/records';
import { useOwnPresenceStore } from '../../core/presence/presenceStore';
import { installRealtimeEffects } from '../../core/realtime/effects';
import { useErrorBanner } from '../../core/notices/errorBanner';
import { useClientStore } from '../../core/store/ClientStore';
import type { DisplayCaptureOptions } from '../engine/screenCapture';
import { FakeMediaTrack, fakeStream, type FakeSender } from '../testing/fakeMedia';
import type { FakeRoom } from '../testing/FakeRoom';
import { startVoice } from '../startVoice';
import { VoiceBar } from '../views/VoiceBar';
import { joinVoice, leaveVoice } from '../voiceController';
import { emptyVoiceSession, useVoiceStore } from '../voiceStore';
import { ScreenPickerDialog } from './ScreenPicker';
import { changeScreenAudio, changeScreenFps, changeScreenQuality } from './screenShare';
import { useScreenStore } from './screenStore';

vi.setConfig({ testTimeout: 20_000 });

const media = vi.hoisted(() => ({ rooms: [] as unknown[] }));

vi.mock('../engine/sdkRoom', async () => {
  const { fakeRooms } = await import('../testing/FakeRoom');
  return { createSdkRoom: fakeRooms('me', (room) => void media.rooms.push(room)).create };
});

const API = 'http://service.test/api/v1';
const service = setupServer();
beforeAll(() => service.listen({ onUnhandledRequest: 'error' }));
afterAll(() => service.close());

const LIMITS = { url: 'wss://media.test', token: 'screen-token', max_height: 720, max_fps: 30 };
const channel = {
  id: 'v1',
  server_id: 's1',
  name: 'Штаб',
  channel_type: 'voice',
  user_limit: null,
} as Channel;

let sounds: string[] = [];
let screenTokenRequests: string[] = [];
let captures: DisplayCaptureOptions[] = [];
let captureAnswer: () => Promise<MediaStream>;
let stopVoice = () => undefined as void;

function room(): FakeRoom {
  return media.rooms.at(-1) as FakeRoom;
}

const banner = () => useErrorBanner.getState().text;
const screenButton = (name: string) => screen.getByRole('button', { name });

function answerScreenToken(respond: () => Response) {
  service.use(
    http.post(`${API}/channels/:id/screen-token`, ({ params }) => {
      screenTokenRequests.push(String(params.id));
      return respond();
    }),
  );
}

beforeEach(() => {
  vi.stubGlobal('RTCPeerConnection', class {});
  sounds = [];
  screenTokenRequests = [];
  captures = [];
  captureAnswer = () => Promise.resolve(fakeStream(new FakeMediaTrack('video')));
  vi.stubGlobal('navigator', {
    ...navigator,
    userAgent: navigator.userAgent,
    mediaDevices: {
      getDisplayMedia: (options: DisplayCaptureOptions) => {
        captures.push(options);
        return captureAnswer();
      },
    },
  });
  installRealtimeEffects({ playSound: (key) => sounds.push(key) });
  service.use(
    http.post(`${API}/channels/:id/voice-token`, () =>
      HttpResponse.json({ url: 'wss://media.test', token: 'room-token' }),
    ),
  );
  answerScreenToken(() => HttpResponse.json(LIMITS));
  useClientStore.setState({
    user: { id: 'me', username: 'я', lumeo: false } as User,
    session: { accessToken: 'access', refreshToken: 'refresh' },
    channels: [channel],
  });
  useScreenStore.setState({ quality: '1080p', fps: 60, audio: true, pickerOpen: false });
  stopVoice = startVoice();
});

afterEach(async () => {
  stopVoice();
  await leaveVoice();
  useVoiceStore.setState(emptyVoiceSession());
  useErrorBanner.setState({ text: null });
  service.resetHandlers();
  delete window.__velmoraHost;
  vi.unstubAllGlobals();
  localStorage.clear();
});

async function joined(): Promise<FakeRoom> {
  await joinVoice('v1');
  sounds = [];
  return room();
}

describe('sharing the screen through the webview', () => {
  it('shares within the service’s limits with a sound, and stops from the same button', async () => {
    const local = (await joined()).localParticipant;
    render(<VoiceBar />);
    fireEvent.click(screenButton('Показать экран'));

    await vi.waitFor(() => expect(sounds).toEqual(['stream-start']));
    expect(screenTokenRequests).toEqual(['v1']);
    expect(captures[0]?.video.height).toEqual({ ideal: 720, max: 720 });
    expect(captures[0]?.video.frameRate).toEqual({ ideal: 30, max: 30 });
    expect(local.getTrackPublication(Track.Source.ScreenShare)).toBeDefined();
    expect(useOwnPresenceStore.getState().streaming).toBe(true);

    fireEvent.click(await screen.findByRole('button', { name: 'Остановить показ экрана' }));
    await vi.waitFor(() => expect(sounds).toEqual(['stream-start', 'stream-stop']));
    expect(local.getTrackPublication(Track.Source.ScreenShare)).toBeUndefined();
    expect(useOwnPresenceStore.getState().streaming).toBe(false);
    expect(screenButton('Показать экран')).toBeTruthy();
  });

  it('asks the user to join voice first, without asking the service', async () => {
    useVoiceStore.setState({ joinedChannelId: 'v1' });
    useClientStore.setState({ session: null });
    render(<VoiceBar />);
    fireEvent.click(screenButton('Показать экран'));
    expect(banner()).toBe('Сначала подключитесь к голосовому каналу');
    expect(screenTokenRequests).toEqual([]);
  });

  it('is silent when the user cancels the system chooser', async () => {
    await joined();
    captureAnswer = () =>
      Promise.reject(Object.assign(new Error('Permission denied'), { name: 'NotAllowedError' }));
    render(<VoiceBar />);
    fireEvent.click(screenButton('Показать экран'));
    await vi.waitFor(() => expect(captures).toHaveLength(1));
    await act(() => Promise.resolve());
    expect(sounds).toEqual([]);
    expect(banner()).not.toMatch(/Стрим/);
  });

  it('tells why the service refused the share', async () => {
    await joined();
    answerScreenToken(() => HttpResponse.json({ error: { message: 'Стримы запрещены' } }, { status: 403 }));
    render(<VoiceBar />);
    fireEvent.click(screenButton('Показать экран'));
    await vi.waitFor(() => expect(banner()).toBe('Стрим экрана не удался: Стримы запрещены'));
    expect(captures).toEqual([]);
  });
});

describe('changing the quality', () => {
  it('applies a new quality to a running share with fresh limits; the sound choice waits', async () => {
    const local = (await joined()).localParticipant;
    render(<VoiceBar />);
    fireEvent.click(screenButton('Показать экран'));
    await vi.waitFor(() => expect(sounds).toEqual(['stream-start']));
    answerScreenToken(() => HttpResponse.json({ ...LIMITS, max_height: 1080 }));

    await changeScreenQuality('480p');
    changeScreenAudio(false);
    await changeScreenFps(15);

    const publication = local.getTrackPublication(Track.Source.ScreenShare);
    const track = publication?.track?.mediaStreamTrack as unknown as FakeMediaTrack;
    expect(track.appliedConstraints.map((constraints) => constraints.height)).toEqual([
      { ideal: 480, max: 480 },
      { ideal: 480, max: 480 },
    ]);
    expect(track.appliedConstraints[1]?.frameRate).toEqual({ ideal: 15, max: 15 });
    const sender = publication?.track?.sender as unknown as FakeSender;
    expect(sender.sent.map((sent) => sent.encodings[0]?.maxBitrate)).toEqual([2_500_000, 2_500_000]);
    expect(screenTokenRequests).toEqual(['v1', 'v1', 'v1']);
    expect(localStorage.getItem('velmora_screen_audio')).toBe('false');
  });

  it('only stores the choice while nothing is shared', async () => {
    await joined();
    await changeScreenQuality('720p');
    expect(screenTokenRequests).toEqual([]);
    expect(localStorage.getItem('velmora_screen_quality')).toBe('720p');
  });

  it('reports a failed change with the service’s message', async () => {
    await joined();
    render(<VoiceBar />);
    fireEvent.click(screenButton('Показать экран'));
    await vi.waitFor(() => expect(sounds).toEqual(['stream-start']));
    answerScreenToken(() => HttpResponse.json({ error: { message: 'Лимит исчерпан' } }, { status: 429 }));
    await changeScreenQuality('720p');
    expect(banner()).toBe('Лимит исчерпан');
  });
});

describe('the camera', () => {
  it('turns on and off from the voice bar, and says so in its tooltip', async () => {
    const local = (await joined()).localParticipant;
    render(<VoiceBar />);
    fireEvent.click(screenButton('Включить камеру'));
    fireEvent.click(await screen.findByRole('button', { name: 'Выключить камеру' }));
    await screen.findByRole('button', { name: 'Включить камеру' });
    expect(local.cameraRequests).toEqual([true, false]);
    expect(sounds).toEqual([]);
  });
});

const host = {
  invoke: vi.fn<(command: string, args: unknown) => Promise<unknown>>(),
  events: new Map<string, (event: { payload: unknown }) => void>(),
  listen: async (event: string, handler: (event: { payload: unknown }) => void) => {
    host.events.set(event, handler);
    return () => host.events.delete(event);
  },
};

function source(overrides: Partial<CaptureSource>): CaptureSource {
  return {
    id: 1,
    kind: 'screen',
    title: 'Экран',
    app_name: '',
    thumbnail: null,
    is_primary: false,
    ...overrides,
  };
}

const SOURCES = [
  source({ id: 1, title: 'Монитор 2' }),
  source({ id: 2, title: 'Монитор 1', is_primary: true }),
  source({ id: 7, kind: 'window', title: 'Отчёт.docx', app_name: 'Writer' }),
];

describe('sharing through the host’s capture program', () => {
  beforeEach(() => {
    vi.stubGlobal('navigator', { ...navigator, userAgent: 'Mozilla/5.0 (Windows NT 10.0; Win64; x64)' });
    host.invoke
      .mockReset()
      .mockImplementation(async (command) => (command === 'list_capture_sources' ? SOURCES : null));
    window.__velmoraHost = host;
    stopVoice();
    stopVoice = startVoice();
  });

  async function openPicker() {
    render(
      <>
        <VoiceBar />
        <ScreenPickerDialog />
      </>,
    );
    act(() => useScreenStore.setState({ pickerOpen: true }));
    return screen.findByRole('dialog', { name: 'Демонстрация экрана' });
  }

  it('opens the picker from the voice bar instead of the system chooser', async () => {
    await joined();
    render(
      <>
        <VoiceBar />
        <ScreenPickerDialog />
      </>,
    );
    fireEvent.click(screenButton('Показать экран'));
    expect(await screen.findByRole('dialog', { name: 'Демонстрация экрана' })).toBeTruthy();
    expect(captures).toEqual([]);
    expect(screenTokenRequests).toEqual([]);
  });

  it('offers the primary screen first, and starts the capture with the choice and the limits', async () => {
    await joined();
    const picker = await openPicker();
    const tiles = await within(picker).findAllByRole('button', { pressed: false });
    const secondary = tiles.find((tile) => tile.textContent === 'Монитор 2');
    expect(secondary?.hasAttribute('disabled')).toBe(true);
    expect(secondary?.title).toBe('Выбор дополнительного монитора появится позже');
    expect(within(picker).getByRole('button', { pressed: true }).textContent).toBe('Монитор 1');

    fireEvent.click(within(picker).getByRole('tab', { name: 'Окна' }));
    fireEvent.click(within(picker).getByRole('button', { name: 'WriterОтчёт.docx' }));
    fireEvent.click(within(picker).getByRole('button', { name: 'Начать показ' }));

    await vi.waitFor(() => expect(sounds).toEqual(['stream-start']));
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(host.invoke).toHaveBeenCalledWith('start_native_screen_share', {
      url: 'wss://media.test',
      token: 'screen-token',
      kind: 'window',
      id: 7,
      height: 1080,
      maxHeight: 720,
      fps: 30,
      audio: true,
    });
  });

  it('checks for voice at the share step, and reports a capture that would not start', async () => {
    const picker = await openPicker();
    await within(picker).findByRole('button', { pressed: true });
    fireEvent.click(within(picker).getByRole('button', { name: 'Начать показ' }));
    expect(banner()).toBe('Сначала подключитесь к голосовому каналу');

    await joined();
    host.invoke.mockImplementation(async (command) => {
      if (command === 'list_capture_sources') return SOURCES;
      if (command === 'start_native_screen_share') throw 'программа захвата не найдена';
      return null;
    });
    const again = await openPickerAgain();
    fireEvent.click(within(again).getByRole('button', { name: 'Начать показ' }));
    await vi.waitFor(() => expect(banner()).toBe('Демонстрация не удалась: программа захвата не найдена'));
    expect(sounds).toEqual([]);
  });

  async function openPickerAgain() {
    fireEvent.click(screenButton('Показать экран'));
    const picker = await screen.findByRole('dialog', { name: 'Демонстрация экрана' });
    await within(picker).findByRole('button', { pressed: true });
    return picker;
  }

  it('says what failed to list, and what a tab lacks; a refresh keeps the selection', async () => {
    let listing: () => Promise<unknown> = () => Promise.reject('нет доступа к дисплею');
    host.invoke.mockImplementation(async (command) =>
      command === 'list_capture_sources' ? listing() : null,
    );
    const picker = await openPicker();
    expect(await within(picker).findByText('нет доступа к дисплею')).toBeTruthy();

    listing = () => Promise.resolve([SOURCES[1]]);
    fireEvent.click(within(picker).getByRole('button', { name: 'Обновить список' }));
    expect(within(picker).getByText('Собираю превью источников…')).toBeTruthy();
    await within(picker).findByRole('button', { pressed: true });
    fireEvent.click(within(picker).getByRole('tab', { name: 'Окна' }));
    expect(within(picker).getByText('Нет доступных источников.')).toBeTruthy();

    listing = () => Promise.resolve(SOURCES);
    fireEvent.click(within(picker).getByRole('tab', { name: 'Экраны' }));
    fireEvent.click(within(picker).getByRole('button', { name: 'Обновить список' }));
    const selected = await within(picker).findByRole('button', { pressed: true });
    expect(selected.textContent).toBe('Монитор 1');
  });

  it('stops the capture program with the sound', async () => {
    await joined();
    host.invoke.mockClear();
    useVoiceStore.setState({
      snapshot: { ...useVoiceStore.getState().snapshot, screenShares: [ownTile()] },
    });
    render(<VoiceBar />);
    fireEvent.click(screenButton('Остановить показ экрана'));
    await vi.waitFor(() => expect(sounds).toEqual(['stream-stop']));
    expect(host.invoke).toHaveBeenCalledWith('stop_native_screen_share', {});
  });

  it.each([
    ['capture: GDI fallback failed, захват остановлен', /^Этот источник не снимается: игра рисуется на GPU/],
    ['захват остановлен: окно закрыто', /^Демонстрация экрана остановилась: источник недоступен\.$/],
  ])('explains the host’s report %s', async (payload, shown) => {
    await joined();
    await vi.waitFor(() => expect(host.events.has('velmora://screenshare-failed')).toBe(true));
    host.events.get('velmora://screenshare-failed')?.({ payload });
    expect(banner()).toMatch(shown);
  });
});

function ownTile() {
  return {
    identity: 'me',
    name: 'я (экран)',
    track: new FakeMediaTrack('video').asTrack(),
    audioIdentity: 'me:screen',
    paused: false,
  };
}
