import { Track } from 'livekit-client';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { fakeRooms, type FakeRoom } from '../testing/FakeRoom';
import { VoiceEngine } from './VoiceEngine';
import type { VoiceSnapshot } from './voiceSnapshot';

const MIC = Track.Source.Microphone;

afterEach(() => document.body.replaceChildren());

function setUp(prepare?: (room: FakeRoom) => void) {
  const rooms = fakeRooms('me', prepare);
  const states: VoiceSnapshot[] = [];
  const errors: string[] = [];
  const engine = new VoiceEngine(
    { onState: (snapshot) => states.push(snapshot), onError: (message) => errors.push(message) },
    rooms.create,
  );
  return { engine, rooms, states, errors, lastState: () => states.at(-1) };
}

async function connected(prepare?: (room: FakeRoom) => void, micEnabled = true) {
  const setup = setUp(prepare);
  await setup.engine.connect('wss://media.test', 'room-token', micEnabled);
  await vi.waitFor(() => expect(setup.rooms.last.localParticipant.micRequests).toHaveLength(1));
  return { ...setup, room: setup.rooms.last };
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

  it('keeps the user in the room when the microphone cannot be opened', async () => {
    const { engine, errors, room } = await connected((room) => {
      room.localParticipant.micFailure = new Error('Permission denied');
    });
    await vi.waitFor(() => expect(errors).toEqual(['Не удалось включить микрофон: Permission denied']));
    expect(engine.room).toBe(room);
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

  it('fails the connect with the room’s error', async () => {
    const { engine } = setUp((room) => {
      room.connectFailure = new Error('token expired');
    });
    await expect(engine.connect('wss://media.test', 'room-token')).rejects.toThrow('token expired');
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
