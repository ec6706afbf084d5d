import { Track } from 'livekit-client';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { FakeMediaTrack, fakeStream } from '../testing/fakeMedia';
import { fakeRooms, type FakeRoom } from '../testing/FakeRoom';
import { connectFailureReason, microphoneFailureReason } from './errors';
import { VoiceEngine } from './VoiceEngine';
import type { VoiceSnapshot } from './voiceSnapshot';

const MIC = Track.Source.Microphone;

afterEach(() => document.body.replaceChildren());

function setUp(prepare?: (room: FakeRoom) => void) {
  const rooms = fakeRooms('me', prepare);
  const states: VoiceSnapshot[] = [];
  const errors: string[] = [];
  const lost: string[] = [];
  const engine = new VoiceEngine(
    {
      onState: (snapshot) => states.push(snapshot),
      onError: (message) => errors.push(message),
      onLost: (reason) => lost.push(reason),
    },
    rooms.create,
  );
  return { engine, rooms, states, errors, lost, lastState: () => states.at(-1) };
}

async function connected(prepare?: (room: FakeRoom) => void, micEnabled = true) {
  const setup = setUp(prepare);
  await setup.engine.connect('wss://media.test', 'room-token', micEnabled);
  await vi.waitFor(() => expect(setup.rooms.last.localParticipant.micRequests).toHaveLength(1));
  return { ...setup, room: setup.rooms.last };
}

/** The SDK's connection error as it arrives: its kind in `reason`, the server's answer in `status`. */
function sdkConnectionError(message: string, fields: { reason: number; status?: number }): Error {
  return Object.assign(new Error(message), { name: 'ConnectionError' }, fields);
}

function audioElements(): HTMLAudioElement[] {
  return [...document.body.querySelectorAll('audio')];
}

describe('VoiceEngine connecting', () => {
  it('creates the room from the preferences, connects and then opens the microphone as asked', async () => {
    const { engine, rooms } = setUp();
    engine.applyPrefs({ inputDeviceId: 'mic-2', noiseSuppression: false, outputDeviceId: 'out-3' });
    await engine.connect('wss://media.test', 'room-token', false);
    const room = rooms.last;
    expect(room.options).toEqual({
      adaptiveStream: false,
      dynacast: false,
      audioCaptureDefaults: {
        deviceId: 'mic-2',
        noiseSuppression: false,
        echoCancellation: true,
        autoGainControl: true,
      },
    });
    expect(room.connectedWith).toEqual({ url: 'wss://media.test', token: 'room-token' });
    expect(room.switchedDevices).toEqual([['audiooutput', 'out-3']]);
    await vi.waitFor(() => expect(room.localParticipant.micRequests).toEqual([false]));
  });

  it('keeps the user in the room when the microphone cannot be opened, saying why in Russian', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const { engine, errors, room } = await connected((room) => {
      room.localParticipant.micFailure = new DOMException('Permission denied', 'NotAllowedError');
    });
    await vi.waitFor(() =>
      expect(errors).toEqual([
        'Не удалось включить микрофон: нет доступа к микрофону. Разрешите его в настройках системы или браузера',
      ]),
    );
    expect(engine.room).toBe(room);
    expect(warn.mock.calls.flat().join(' ')).toMatch(
      /^\[voice\] opening the microphone failed: .*Permission denied/,
    );
  });

  it('leaves the old room before joining another, and ignores what the old room still reports', async () => {
    const { engine, rooms, states } = await connected();
    const first = rooms.last;
    await engine.connect('wss://media.test', 'second-token');
    expect(first.disconnectCalls).toBe(1);
    const reported = states.length;
    first.arrive('ghost');
    expect(states).toHaveLength(reported);
    expect(engine.room).toBe(rooms.last);
  });

  it('fails the connect with a Russian reason, carrying the room’s error', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const failure = sdkConnectionError('token expired', { reason: 0, status: 401 });
    const { engine } = setUp((room) => {
      room.connectFailure = failure;
    });
    await expect(engine.connect('wss://media.test', 'room-token')).rejects.toMatchObject({
      message: 'медиасервер не пустил в комнату: она заполнена или доступ закрыт',
      cause: failure,
    });
  });
});

describe('VoiceEngine while the room connects', () => {
  /** A join whose room has not answered yet; `finish` lets it connect. */
  function connecting(micEnabled = true) {
    const setup = setUp((room) => {
      room.slow = true;
    });
    const joined = setup.engine.connect('wss://media.test', 'room-token', micEnabled);
    const room = setup.rooms.last;
    const finish = async () => {
      room.finishConnecting();
      await joined;
      await vi.waitFor(() => expect(room.localParticipant.micRequests).not.toHaveLength(0));
    };
    return { ...setup, room, joined, finish };
  }

  it.each<[string, boolean, (engine: VoiceEngine) => void, boolean]>([
    ['muted while connecting', true, (engine) => void engine.setMicEnabled(false), false],
    ['deafened while connecting', true, (engine) => engine.setDeafened(true), false],
    ['unmuted while connecting', false, (engine) => void engine.setMicEnabled(true), true],
    [
      'muted and unmuted again',
      true,
      (engine) => {
        void engine.setMicEnabled(false);
        void engine.setMicEnabled(true);
      },
      true,
    ],
  ])('%s: the microphone follows the last wish once connected', async (_, atStart, change, onAir) => {
    const { engine, room, finish } = connecting(atStart);
    change(engine);
    expect(room.localParticipant.captured).toEqual([]);
    await finish();
    expect(room.localParticipant.micRequests).toEqual([onAir]);
    expect(room.localParticipant.micWasOnAir).toBe(onAir);
  });

  it('opens no camera before the room connects, and opens it once connected', async () => {
    const { engine, room, finish } = connecting();
    await engine.setCameraEnabled(true);
    expect(room.localParticipant.cameraRequests).toEqual([]);
    expect(room.localParticipant.captured).toEqual([]);
    await finish();
    await engine.setCameraEnabled(true);
    expect(room.localParticipant.cameraRequests).toEqual([true]);
  });

  it('a late failure lets the room go and answers why in Russian; the log keeps the SDK’s words', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const { engine, room, joined } = connecting();
    const failure = sdkConnectionError(
      'could not establish signal connection: Failed to fetch (wss://media.test/rtc?access_token=secret-token)',
      { reason: 1 },
    );
    room.failConnecting(failure);
    await expect(joined).rejects.toThrow('медиасервер не отвечает. Попробуйте позже');
    expect(engine.room).toBeNull();
    expect(room.disconnectCalls).toBe(1);
    const logged = warn.mock.calls.flat().join(' ');
    expect(logged).toContain('could not establish signal connection: Failed to fetch');
    expect(logged).not.toContain('secret-token');
  });
});

describe('VoiceEngine leaving', () => {
  it('ends every device at once, even while the room is still taking its leave', async () => {
    const display = { stream: fakeStream(new FakeMediaTrack('video')) };
    const { engine, room } = await connected();
    const local = room.localParticipant;
    await engine.setCameraEnabled(true);
    await local.publishTrack(display.stream.getTracks()[0]!, { source: Track.Source.ScreenShare });
    room.disconnect = () => new Promise(() => undefined);
    void engine.disconnect();
    const devices = [...local.captured, ...display.stream.getTracks()] as unknown as FakeMediaTrack[];
    expect(devices.map((track) => track.kind)).toEqual(['audio', 'video', 'video']);
    expect(devices.every((track) => track.stopped)).toBe(true);
  });

  it('a connection the SDK gave up on ends the room, its devices, and is reported as lost', async () => {
    const { engine, room, lost } = await connected();
    room.drop();
    expect(lost).toEqual(['связь с медиасервером прервалась. Подключитесь снова']);
    expect(engine.room).toBeNull();
    expect(room.localParticipant.captured.every((track) => track.stopped)).toBe(true);
  });

  it('forgets every per-person volume on request, back to the master volume', async () => {
    const { engine, room } = await connected();
    const anna = room.arrive('anna');
    engine.setVolume(0.7);
    engine.setParticipantVolume('anna', 0);
    engine.forgetParticipantVolumes();
    expect(anna.volume).toBe(0.7);
    expect(engine.effectiveVolume('anna')).toBe(0.7);
  });
});

describe('the reasons a join or the microphone failed', () => {
  it.each<[string, unknown, string]>([
    [
      'a server that never answers',
      sdkConnectionError('could not establish signal connection: Failed to fetch', { reason: 1 }),
      'медиасервер не отвечает. Попробуйте позже',
    ],
    [
      'a timeout',
      sdkConnectionError('room connection has timed out', { reason: 5 }),
      'медиасервер не отвечает. Попробуйте позже',
    ],
    [
      'a refused token',
      sdkConnectionError('could not establish signal connection: invalid token', { reason: 0, status: 401 }),
      'медиасервер не пустил в комнату: она заполнена или доступ закрыт',
    ],
    [
      'a full room',
      sdkConnectionError('room is full', { reason: 6, status: 403 }),
      'медиасервер не пустил в комнату: она заполнена или доступ закрыт',
    ],
    [
      'a refused microphone',
      new DOMException('Permission denied', 'NotAllowedError'),
      'нет доступа к микрофону. Разрешите его в настройках системы или браузера',
    ],
    ['anything else', new TypeError('Failed to fetch'), 'медиасервер не отвечает. Попробуйте позже'],
  ])('%s', (_, error, reason) => {
    expect(connectFailureReason(error)).toBe(reason);
  });

  it.each<[unknown, string]>([
    [
      new DOMException('Requested device not found', 'NotFoundError'),
      'микрофон не найден. Подключите его или выберите другой в настройках',
    ],
    [
      new DOMException('Could not start audio source', 'NotReadableError'),
      'микрофон занят другой программой или недоступен',
    ],
    [new Error('something odd'), 'микрофон не открылся. Проверьте его в настройках «Голос и видео»'],
  ])('the microphone: %s', (error, reason) => {
    expect(microphoneFailureReason(error)).toBe(reason);
  });
});

describe('VoiceEngine playback', () => {
  it('plays each subscribed audio track in its own hidden element until it is unsubscribed', async () => {
    const { engine, room } = await connected();
    const anna = room.arrive('anna');
    room.subscribe(anna, MIC, 'TR_a');
    room.subscribe(anna, Track.Source.Camera, 'TR_v');
    const [element] = audioElements();
    expect(audioElements()).toHaveLength(1);
    expect(element?.autoplay).toBe(true);
    expect(element?.hidden).toBe(true);
    expect([...engine.audioEls.keys()]).toEqual(['anna:TR_a']);
    room.unsubscribe(anna, MIC);
    expect(audioElements()).toHaveLength(0);
    expect(engine.audioEls.size).toBe(0);
  });

  it('drops every element when the room disconnects by itself, and on leaving', async () => {
    const { engine, room, lastState } = await connected();
    room.subscribe(room.arrive('anna'), MIC, 'TR_a');
    room.emit('disconnected');
    expect(audioElements()).toHaveLength(0);
    room.subscribe(room.arrive('boris'), MIC, 'TR_b');
    engine.setDeafened(true);
    await engine.disconnect();
    expect(audioElements()).toHaveLength(0);
    expect(engine.deafened).toBe(false);
    expect(lastState()).toEqual({ participants: [], screenShares: [], cameras: [] });
  });

  it('joining deafened silences everyone and the microphone; undeafening unmutes all but one’s own capture', async () => {
    const { engine, room } = await connected();
    engine.setDeafened(true);
    room.subscribe(room.arrive('anna'), MIC, 'TR_a');
    room.subscribe(room.arrive('me:screen'), Track.Source.ScreenShareAudio, 'TR_s');
    expect(audioElements().map((element) => element.muted)).toEqual([true, true]);
    expect(room.localParticipant.micRequests.at(-1)).toBe(false);
    engine.setDeafened(false);
    expect(engine.audioEls.get('anna:TR_a')?.muted).toBe(false);
    expect(engine.audioEls.get('me:screen:TR_s')?.muted).toBe(true);
    expect(room.localParticipant.micRequests.at(-1)).toBe(false);
  });

  it('never plays one’s own capture sound, but plays another user’s', async () => {
    const { engine, room } = await connected();
    room.subscribe(room.arrive('me:screen'), Track.Source.ScreenShareAudio, 'TR_s');
    room.subscribe(room.arrive('anna:screen'), Track.Source.ScreenShareAudio, 'TR_t');
    expect(engine.audioEls.get('me:screen:TR_s')?.muted).toBe(true);
    expect(engine.audioEls.get('anna:screen:TR_t')?.muted).toBe(false);
  });
});

describe('VoiceEngine volumes', () => {
  it('a person’s own volume wins over the master volume, whatever either is', async () => {
    const { engine, room } = await connected();
    const anna = room.arrive('anna');
    const boris = room.arrive('boris');
    engine.setParticipantVolume('anna', 0);
    engine.setVolume(0.5);
    expect(anna.volume).toBe(0);
    expect(boris.volume).toBe(0.5);
    engine.setVolume(1);
    expect(anna.volume).toBe(0);
    expect(boris.volume).toBe(1);
  });

  it('applies the effective volume to a track subscribed later and to its shared sound', async () => {
    const { engine, room } = await connected();
    engine.setParticipantVolume('anna', 0.3);
    const anna = room.arrive('anna');
    room.subscribe(anna, MIC, 'TR_a');
    expect(anna.volumes.get(MIC)).toBe(0.3);
    expect(anna.volumes.get(Track.Source.ScreenShareAudio)).toBe(0.3);
  });

  it.each([
    [2, 1],
    [-1, 0],
    [0.25, 0.25],
  ])('clamps a volume of %s to %s', (given, kept) => {
    const { engine } = setUp();
    engine.setVolume(given);
    engine.setParticipantVolume('anna', given);
    expect(engine.globalVolume).toBe(kept);
    expect(engine.effectiveVolume('anna')).toBe(kept);
  });
});

describe('VoiceEngine snapshots', () => {
  it('lists oneself first, then the others; a capture participant only marks its user as sharing', async () => {
    const { engine, room, lastState } = await connected((room) => {
      room.seat('anna', 'Анна').publish(MIC, 'TR_a', true);
      room.seat('anna:screen', 'Анна (экран)').publish(Track.Source.ScreenShare, 'TR_s');
      room.seat('boris').publish(MIC, 'TR_b');
    });
    engine.setParticipantVolume('boris', 0.4);
    room.localParticipant.isSpeaking = true;
    room.emit('activeSpeakersChanged', []);
    expect(lastState()?.participants).toEqual([
      {
        identity: 'me',
        name: 'Я',
        isLocal: true,
        isSpeaking: true,
        micEnabled: true,
        isScreenSharing: false,
        cameraEnabled: false,
        volume: 1,
      },
      expect.objectContaining({ identity: 'anna', name: 'Анна', micEnabled: false, isScreenSharing: true }),
      expect.objectContaining({ identity: 'boris', name: 'boris', micEnabled: true, volume: 0.4 }),
    ]);
    expect(engine.participantCount()).toBe(3);
  });

  it('shows a remote share only while it is not muted, one’s own always, marked paused', async () => {
    const { room, lastState } = await connected((room) => {
      room.seat('anna:screen', 'Анна (экран)').publish(Track.Source.ScreenShare, 'TR_s');
      room.seat('boris').publish(Track.Source.ScreenShare, 'TR_b', true);
      room.localParticipant.publish(Track.Source.ScreenShare, 'TR_me', true);
    });
    room.emit('trackMuted');
    expect(
      lastState()?.screenShares.map(({ identity, name, audioIdentity, paused }) => ({
        identity,
        name,
        audioIdentity,
        paused,
      })),
    ).toEqual([
      { identity: 'me', name: 'Я', audioIdentity: 'me', paused: true },
      { identity: 'anna', name: 'Анна', audioIdentity: 'anna:screen', paused: false },
    ]);
  });

  it('counts no one without a room', () => {
    expect(setUp().engine.participantCount()).toBe(0);
  });
});

describe('VoiceEngine preferences', () => {
  it('switches a device in the room only when it is set and differs from the last one', async () => {
    const { engine, room } = await connected();
    engine.applyPrefs({ inputDeviceId: 'mic-1' });
    engine.applyPrefs({ inputDeviceId: 'mic-1', noiseSuppression: false });
    engine.applyPrefs({ outputDeviceId: 'out-1' });
    engine.applyPrefs({ inputDeviceId: undefined });
    expect(room.switchedDevices).toEqual([
      ['audioinput', 'mic-1'],
      ['audiooutput', 'out-1'],
    ]);
    expect(engine.prefs).toEqual({
      noiseSuppression: false,
      echoCancellation: true,
      autoGainControl: true,
      inputDeviceId: undefined,
      outputDeviceId: 'out-1',
    });
  });
});
