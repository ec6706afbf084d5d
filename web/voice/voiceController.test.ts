import { Track } from 'livekit-client';
import { http, HttpResponse } from 'msw';
import { setupServer } from 'msw/node';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { resetAccount } from '../core/accountScope/accountReset';
import type { Channel, User } from '../core/api/records';
import { installRealtimeEffects } from '../core/realtime/effects';
import { useErrorBanner } from '../core/notices/errorBanner';
import { useClientStore } from '../core/store/ClientStore';
import type { FakeRoom } from './testing/FakeRoom';
import { loadedVoiceEngine } from './engine/loadVoiceEngine';
import { startVoice } from './startVoice';
import {
  changeInputMode,
  changeParticipantVolume,
  changePttKey,
  changeSpeakerVolume,
  joinVoice,
  leaveVoice,
  resetVoice,
  toggleDeafen,
  toggleMute,
} from './voiceController';
import { requestScreenShare, toggleCamera } from './screen/screenShare';
import { emptyVoiceSession, useVoiceStore } from './voiceStore';

const media = vi.hoisted(() => ({ prepare: (_room: unknown) => undefined as void, rooms: [] as unknown[] }));

vi.mock('./engine/sdkRoom', async () => {
  const { fakeRooms } = await import('./testing/FakeRoom');
  const factory = fakeRooms('me', (room) => {
    media.rooms.push(room);
    media.prepare(room);
  });
  return { createSdkRoom: factory.create };
});

const API = 'http://service.test/api/v1';
const service = setupServer();
beforeAll(() => service.listen({ onUnhandledRequest: 'error' }));
afterAll(() => service.close());

const voiceChannel = (overrides: Partial<Channel> = {}) =>
  ({
    id: 'v1',
    server_id: 's1',
    name: 'Штаб',
    channel_type: 'voice',
    user_limit: null,
    ...overrides,
  }) as Channel;

let sounds: string[] = [];
let tokenRequests = 0;
let stopVoice = () => undefined as void;

function lastRoom(): FakeRoom {
  return media.rooms.at(-1) as FakeRoom;
}

function prepareRooms(prepare: (room: FakeRoom) => void): void {
  media.prepare = prepare as (room: unknown) => void;
}

function banner(): string | null {
  return useErrorBanner.getState().text;
}

beforeEach(() => {
  vi.stubGlobal('RTCPeerConnection', class {});
  sounds = [];
  tokenRequests = 0;
  installRealtimeEffects({ playSound: (key) => sounds.push(key) });
  media.prepare = () => undefined;
  service.use(
    http.post(`${API}/channels/:id/voice-token`, () => {
      tokenRequests += 1;
      return HttpResponse.json({ url: 'wss://media.test', token: 'room-token' });
    }),
  );
  useClientStore.setState({
    user: { id: 'me', username: 'я' } as User,
    session: { accessToken: 'access', refreshToken: 'refresh' },
    channels: [voiceChannel(), { ...voiceChannel(), id: 't1', channel_type: 'text' }],
  });
  stopVoice = startVoice();
});

afterEach(async () => {
  stopVoice();
  await leaveVoice();
  useVoiceStore.setState({ ...emptyVoiceSession(), inputMode: 'vad', pttKey: null });
  useErrorBanner.setState({ text: null });
  service.resetHandlers();
  document.body.replaceChildren();
  vi.unstubAllGlobals();
});

/** A join whose room has not answered yet. */
async function joinStillConnecting(): Promise<{ room: FakeRoom; joining: Promise<void> }> {
  prepareRooms((room) => {
    room.slow = true;
  });
  const joining = joinVoice('v1');
  await vi.waitFor(() => expect(lastRoom()?.state).toBe('connecting'));
  return { room: lastRoom(), joining };
}

/** The SDK's failure when no media server answers. */
function serverSilent(): Error {
  return Object.assign(new Error('could not establish signal connection: Failed to fetch'), {
    name: 'ConnectionError',
    reason: 1,
  });
}

async function joinedWith(...others: string[]): Promise<FakeRoom> {
  prepareRooms((room) => others.forEach((identity) => room.seat(identity)));
  await joinVoice('v1');
  return lastRoom();
}

describe('joining a voice channel', () => {
  it('greets the people already inside, then announces the join', async () => {
    const room = await joinedWith('anna', 'boris');
    expect(sounds).toEqual(['user-join', 'voice-join']);
    expect(room.connectedWith).toEqual({ url: 'wss://media.test', token: 'room-token' });
    expect(banner()).toBe('Вы подключились к голосовому каналу: Штаб');
    expect(useVoiceStore.getState()).toMatchObject({ joinedChannelId: 'v1', connecting: false });
    expect(useClientStore.getState().activeChannelId).toBe('v1');
    await vi.waitFor(() => expect(room.localParticipant.micRequests).toEqual([true]));
  });

  it('refuses a full channel after connecting, naming its limit', async () => {
    useClientStore.setState({ channels: [voiceChannel({ user_limit: 2 })] });
    const room = await joinedWith('anna', 'boris', 'anna:screen');
    expect(banner()).toBe('Канал заполнен: лимит 2 участников');
    expect(room.disconnectCalls).toBe(1);
    expect(useVoiceStore.getState().joinedChannelId).toBeNull();
    expect(sounds).not.toContain('voice-join');
  });

  it('lets a third person into a channel of three, since capture participants do not count', async () => {
    useClientStore.setState({ channels: [voiceChannel({ user_limit: 3 })] });
    await joinedWith('anna', 'boris', 'anna:screen');
    expect(useVoiceStore.getState().joinedChannelId).toBe('v1');
  });

  it('reports a failed token request and forgets the channel', async () => {
    service.use(
      http.post(`${API}/channels/:id/voice-token`, () =>
        HttpResponse.json({ error: { message: 'Нет доступа к каналу' } }, { status: 403 }),
      ),
    );
    await joinVoice('v1');
    expect(banner()).toBe('Не удалось подключиться к голосу: Нет доступа к каналу');
    expect(useVoiceStore.getState()).toMatchObject({ joinedChannelId: null, connecting: false });
  });

  it.each([['t1'], ['missing']])('refuses channel %s, which is not a loaded voice channel', async (id) => {
    await joinVoice(id);
    expect(banner()).toBe('Выберите голосовой канал');
    expect(tokenRequests).toBe(0);
  });

  it('without a peer connection in the webview shows the diagnostic and asks nothing', async () => {
    vi.stubGlobal('RTCPeerConnection', undefined);
    Reflect.deleteProperty(globalThis, 'RTCPeerConnection');
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    await joinVoice('v1');
    expect(banner()).toMatch(/^Голосовая связь недоступна: вебвью не выставляет RTCPeerConnection \(/);
    expect(tokenRequests).toBe(0);
    expect(useVoiceStore.getState().joinedChannelId).toBeNull();
    expect(useClientStore.getState().activeChannelId).toBe('v1');
  });

  it('joining deafened connects without the microphone and with everyone silent; undeafening stays muted', async () => {
    toggleDeafen();
    const room = await joinedWith('anna');
    room.subscribe(room.remoteParticipants.get('anna')!, Track.Source.Microphone, 'TR_a');
    const element = document.querySelector('audio');
    expect(element?.muted).toBe(true);
    await vi.waitFor(() => expect(room.localParticipant.micRequests).toEqual([false, false]));
    toggleDeafen();
    expect(element?.muted).toBe(false);
    expect(useVoiceStore.getState()).toMatchObject({ muted: true, deafened: false });
    expect(room.localParticipant.isMicrophoneEnabled).toBe(false);
    expect(sounds).toEqual(['deafen', 'user-join', 'voice-join', 'undeafen']);
  });

  it('drops a join that was left while it waited for the room', async () => {
    let release = () => undefined as void;
    prepareRooms((room) => {
      room.connect = () => new Promise((done) => (release = () => done()));
    });
    const joining = joinVoice('v1');
    await vi.waitFor(() => expect(media.rooms).not.toHaveLength(0));
    await leaveVoice();
    release();
    await joining;
    expect(sounds).not.toContain('voice-join');
    expect(useVoiceStore.getState()).toMatchObject({ joinedChannelId: null, connecting: false });
  });
});

describe('while the room connects', () => {
  beforeEach(() => {
    media.rooms = [];
  });

  it.each<[string, () => void]>([
    ['muting', toggleMute],
    ['switching to "По кнопке"', () => changeInputMode('ptt')],
    ['deafening', toggleDeafen],
  ])('%s keeps the microphone off the air once the room connects', async (_, change) => {
    const { room, joining } = await joinStillConnecting();
    change();
    room.finishConnecting();
    await joining;
    await vi.waitFor(() => expect(room.localParticipant.micRequests).not.toHaveLength(0));
    expect(room.localParticipant.micWasOnAir).toBe(false);
    expect(room.localParticipant.isMicrophoneEnabled).toBe(false);
  });

  it('asks to wait instead of opening the camera or the screen', async () => {
    const { room } = await joinStillConnecting();
    toggleCamera();
    expect(banner()).toBe('Дождитесь подключения к голосовому каналу');
    useErrorBanner.setState({ text: null });
    await requestScreenShare();
    expect(banner()).toBe('Дождитесь подключения к голосовому каналу');
    expect(room.localParticipant.captured).toEqual([]);
  });

  it.each<[string, (room: FakeRoom) => void]>([
    ['leaving', () => void leaveVoice()],
    ['a late failure', (room) => room.failConnecting(serverSilent())],
    ['signing out', () => resetVoice()],
  ])('%s with the camera pressed leaves no device open', async (_, end) => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const { room, joining } = await joinStillConnecting();
    toggleCamera();
    end(room);
    expect(room.localParticipant.captured.filter((track) => !track.stopped)).toEqual([]);
    await joining;
    expect(useVoiceStore.getState()).toMatchObject({ joinedChannelId: null, connecting: false });
    expect(room.disconnectCalls).toBeGreaterThan(0);
  });

  it('tells in Russian that the media server did not answer, keeping its words in the log', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const { room, joining } = await joinStillConnecting();
    room.failConnecting(serverSilent());
    await joining;
    expect(banner()).toBe('Не удалось подключиться к голосу: медиасервер не отвечает. Попробуйте позже');
    expect(warn.mock.calls.flat().join(' ')).toContain(
      'could not establish signal connection: Failed to fetch',
    );
    expect(useVoiceStore.getState().joinedChannelId).toBeNull();
  });
});

describe('a connection the media SDK could not mend', () => {
  it('says so and leaves, keeping the person’s microphone choice', async () => {
    const room = await joinedWith('anna');
    toggleMute();
    sounds = [];
    room.drop();
    expect(banner()).toBe(
      'Не удалось подключиться к голосу: связь с медиасервером прервалась. Подключитесь снова',
    );
    expect(useVoiceStore.getState()).toMatchObject({ joinedChannelId: null, muted: true });
    expect(sounds).toContain('voice-leave');
    expect(room.localParticipant.captured.every((track) => track.stopped)).toBe(true);
  });
});

describe('leaving', () => {
  it('says goodbye to the others, then announces leaving, and resets muted and deafened', async () => {
    const room = await joinedWith('anna');
    toggleDeafen();
    sounds = [];
    await leaveVoice();
    expect(sounds).toEqual(['user-leave', 'voice-leave']);
    expect(room.disconnectCalls).toBe(1);
    expect(banner()).toBe('Вы вышли из голосового канала: Штаб');
    expect(useVoiceStore.getState()).toMatchObject({ joinedChannelId: null, muted: false, deafened: false });
    expect(localStorage.getItem('velmora_voice_deafened')).toBe('false');
  });

  it('leaves on window closing inside the host, stopping a native capture', async () => {
    const handlers = new Map<string, (event: { payload: unknown }) => void>();
    const invoke = vi.fn(() => Promise.resolve(null));
    window.__velmoraHost = {
      invoke,
      listen: (event, handler) => {
        handlers.set(event, handler);
        return Promise.resolve(() => undefined);
      },
    };
    stopVoice();
    stopVoice = startVoice();
    const room = await joinedWith('anna');
    toggleMute();
    handlers.get('velmora://window-closing')?.({ payload: null });
    await vi.waitFor(() => expect(room.disconnectCalls).toBe(1));
    expect(invoke).toHaveBeenCalledWith('stop_native_screen_share', {});
    expect(useVoiceStore.getState()).toMatchObject({ joinedChannelId: null, muted: false, deafened: false });
    expect(localStorage.getItem('velmora_voice_muted')).toBe('false');
    delete window.__velmoraHost;
  });
});

describe('microphone rules', () => {
  function key(
    type: 'keydown' | 'keyup',
    code: string,
    init: KeyboardEventInit = {},
    target: Element = document.body,
  ) {
    target.dispatchEvent(new KeyboardEvent(type, { code, bubbles: true, ...init }));
  }

  it('push-to-talk keeps the microphone closed until the key is held, ignoring repeats and typing', async () => {
    changeInputMode('ptt');
    changePttKey('KeyV');
    const room = await joinedWith();
    const mic = room.localParticipant;
    await vi.waitFor(() => expect(mic.micRequests).toEqual([false]));
    const field = document.body.appendChild(document.createElement('textarea'));
    key('keydown', 'KeyV', {}, field);
    key('keydown', 'KeyB');
    expect(mic.micRequests).toEqual([false]);
    key('keydown', 'KeyV');
    key('keydown', 'KeyV', { repeat: true });
    await vi.waitFor(() => expect(mic.isMicrophoneEnabled).toBe(true));
    key('keyup', 'KeyV');
    await vi.waitFor(() => expect(mic.isMicrophoneEnabled).toBe(false));
    expect(mic.micRequests).toEqual([false, true, false]);
  });

  it('a new key replaces the old one, and muting closes the microphone whatever is held', async () => {
    changeInputMode('ptt');
    changePttKey('KeyV');
    const room = await joinedWith();
    const mic = room.localParticipant;
    changePttKey('Space');
    key('keydown', 'KeyV');
    expect(mic.micRequests.filter(Boolean)).toEqual([]);
    toggleMute();
    key('keydown', 'Space');
    expect(mic.micRequests.filter(Boolean)).toEqual([]);
  });

  it.each<[string, () => () => void]>([
    [
      'the window loses focus',
      () => {
        window.dispatchEvent(new Event('blur'));
        return () => undefined;
      },
    ],
    [
      'the window is hidden',
      () => {
        const hidden = vi.spyOn(document, 'visibilityState', 'get').mockReturnValue('hidden');
        document.dispatchEvent(new Event('visibilitychange'));
        return () => hidden.mockRestore();
      },
    ],
  ])('push-to-talk goes off the air when %s with the key held', async (_, leaveWindow) => {
    changeInputMode('ptt');
    changePttKey('KeyV');
    const mic = (await joinedWith()).localParticipant;
    key('keydown', 'KeyV');
    await vi.waitFor(() => expect(mic.isMicrophoneEnabled).toBe(true));
    const restore = leaveWindow();
    await vi.waitFor(() => expect(mic.isMicrophoneEnabled).toBe(false));
    restore();
    key('keyup', 'KeyV');
    expect(mic.micRequests).toEqual([false, true, false]);
  });

  it('the push-to-talk key does nothing else outside text fields', async () => {
    changeInputMode('ptt');
    changePttKey('Space');
    await joinedWith();
    const button = document.body.appendChild(document.createElement('button'));
    const field = document.body.appendChild(document.createElement('textarea'));
    const consumed = (type: string, target: Element, init: KeyboardEventInit = {}) => {
      const event = new KeyboardEvent(type, { code: 'Space', bubbles: true, cancelable: true, ...init });
      target.dispatchEvent(event);
      return event.defaultPrevented;
    };
    expect([
      consumed('keydown', button),
      consumed('keydown', button, { repeat: true }),
      consumed('keyup', button),
      consumed('keydown', field),
      consumed('keyup', field),
    ]).toEqual([true, true, true, false, false]);
  });

  it('voice activity opens the microphone exactly while not muted', async () => {
    const room = await joinedWith();
    const mic = room.localParticipant;
    await vi.waitFor(() => expect(mic.isMicrophoneEnabled).toBe(true));
    toggleMute();
    await vi.waitFor(() => expect(mic.isMicrophoneEnabled).toBe(false));
    toggleMute();
    await vi.waitFor(() => expect(mic.isMicrophoneEnabled).toBe(true));
    expect(sounds.slice(-2)).toEqual(['mute', 'unmute']);
  });
});

describe('volumes', () => {
  it('plays at the stored speaker volume from the join on', async () => {
    changeSpeakerVolume(35);
    const room = await joinedWith('anna');
    const anna = room.remoteParticipants.get('anna')!;
    room.subscribe(anna, Track.Source.Microphone, 'TR_a');
    expect(anna.volume).toBe(0.35);
  });

  it('another account hears everyone at the speaker volume, not the volumes chosen before', async () => {
    changeSpeakerVolume(50);
    await joinedWith('anna');
    changeParticipantVolume('anna', 0);
    resetVoice();
    const room = await joinedWith('anna');
    const anna = room.remoteParticipants.get('anna')!;
    room.subscribe(anna, Track.Source.Microphone, 'TR_a');
    expect(anna.volume).toBe(0.5);
  });

  it('a person set to 0 stays silent whatever the speaker volume', async () => {
    const room = await joinedWith('anna', 'boris');
    changeParticipantVolume('anna', 0);
    changeSpeakerVolume(60);
    expect(room.remoteParticipants.get('anna')?.volume).toBe(0);
    expect(room.remoteParticipants.get('boris')?.volume).toBe(0.6);
    expect(useVoiceStore.getState().participantVolumes).toEqual({ anna: 0 });
    expect(localStorage.getItem('velmora_voice_volume')).toBe('60');
  });

  it("are forgotten with the account: the next one hears everyone alike, the previous one's choices gone", async () => {
    await joinedWith('anna', 'boris');
    changeParticipantVolume('anna', 0);
    resetAccount();
    await joinedWith('anna', 'boris');
    const engine = loadedVoiceEngine();
    expect(engine?.effectiveVolume('anna')).toBe(engine?.effectiveVolume('boris'));
    expect(useVoiceStore.getState().participantVolumes).toEqual({});
  });
});
