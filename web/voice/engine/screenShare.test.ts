import { Track } from 'livekit-client';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { fakeDisplay, FakeMediaTrack, fakeStream, type FakeSender } from '../testing/fakeMedia';
import { fakeRooms, type FakeRoom } from '../testing/FakeRoom';
import { VoiceEngine } from './VoiceEngine';
import type { VoiceSnapshot } from './voiceSnapshot';

const SCREEN = Track.Source.ScreenShare;
const SCREEN_AUDIO = Track.Source.ScreenShareAudio;
const CAMERA = Track.Source.Camera;
const LIMITS = { maxHeight: 720, maxFps: 30 };
const SETTINGS = { quality: '1080p' as const, fps: 60, audio: true };

afterEach(() => {
  delete window.__velmoraHost;
});

async function inRoom(prepare?: (room: FakeRoom) => void) {
  const rooms = fakeRooms('me', prepare);
  const display = fakeDisplay();
  const states: VoiceSnapshot[] = [];
  const errors: string[] = [];
  const engine = new VoiceEngine(
    {
      onState: (snapshot) => states.push(snapshot),
      onError: (message) => errors.push(message),
      onLost: () => undefined,
    },
    rooms.create,
    display.capture,
  );
  await engine.connect('wss://media.test', 'room-token', false);
  const room = rooms.last;
  return { engine, room, local: room.localParticipant, display, errors, lastState: () => states.at(-1) };
}

function sharing(
  video = new FakeMediaTrack('video'),
  audio: FakeMediaTrack | null = new FakeMediaTrack('audio'),
) {
  return { video, audio, stream: fakeStream(...(audio ? [video, audio] : [video])) };
}

describe('VoiceEngine screen share', () => {
  it('captures within the limits and publishes the picture and the system sound from the user', async () => {
    const { engine, local, display, errors, lastState } = await inRoom();
    const { video, audio, stream } = sharing();
    display.answer = () => Promise.resolve(stream);

    await expect(engine.startScreenShare(SETTINGS, LIMITS)).resolves.toBe(true);

    expect(display.requests).toEqual([
      {
        video: {
          width: { ideal: 1280, max: 1280 },
          height: { ideal: 720, max: 720 },
          frameRate: { ideal: 30, max: 30 },
        },
        audio: true,
        systemAudio: 'include',
        selfBrowserSurface: 'exclude',
      },
    ]);
    expect(video.contentHint).toBe('motion');
    expect(local.published.map(({ track, options }) => [track, options])).toEqual([
      [
        video,
        {
          source: SCREEN,
          name: 'screen',
          simulcast: false,
          screenShareEncoding: { maxBitrate: 4_000_000, maxFramerate: 30 },
        },
      ],
      [audio, { source: SCREEN_AUDIO, name: 'screen-audio' }],
    ]);
    expect(lastState()?.screenShares.map((tile) => [tile.identity, tile.track])).toEqual([['me', video]]);
    expect(errors).toEqual([]);
  });

  it('asks for a window without monitors and without sound when the user chose so', async () => {
    const { engine, local, display } = await inRoom();
    const { stream } = sharing(new FakeMediaTrack('video'), null);
    display.answer = () => Promise.resolve(stream);
    await engine.startScreenShare({ quality: '480p', fps: 15, audio: false }, LIMITS, {
      kind: 'window',
      windowId: 7,
    });
    expect(display.requests[0]).toMatchObject({
      audio: false,
      systemAudio: 'exclude',
      monitorTypeSurfaces: 'exclude',
    });
    expect(local.published.map(({ options }) => options.source)).toEqual([SCREEN]);
    expect((local.published[0]?.track as unknown as FakeMediaTrack).contentHint).toBe('detail');
  });

  it('says nothing when the user cancels or refuses the system chooser', async () => {
    const { engine, local, display, errors, lastState } = await inRoom();
    display.answer = () =>
      Promise.reject(Object.assign(new Error('Permission denied'), { name: 'NotAllowedError' }));
    await expect(engine.startScreenShare(SETTINGS, LIMITS)).resolves.toBe(false);
    expect(errors).toEqual([]);
    expect(local.published).toEqual([]);
    expect(lastState()?.screenShares).toEqual([]);
  });

  it('reports a capture without a picture and lets go of what it captured', async () => {
    const { engine, display, errors } = await inRoom();
    const audio = new FakeMediaTrack('audio');
    display.answer = () => Promise.resolve(fakeStream(audio));
    await engine.startScreenShare(SETTINGS, LIMITS);
    expect(errors).toEqual(['Стрим экрана не удался: источник не вернул видео']);
    expect(audio.stopped).toBe(true);
  });

  it('takes back the picture when its sound cannot be published', async () => {
    const { engine, local, display, errors, lastState } = await inRoom((room) => {
      room.localParticipant.publishFailure = { source: SCREEN_AUDIO, error: new Error('publish timed out') };
    });
    const { video, audio, stream } = sharing();
    display.answer = () => Promise.resolve(stream);
    await engine.startScreenShare(SETTINGS, LIMITS);
    expect(errors).toEqual(['Стрим экрана не удался: publish timed out']);
    expect(local.unpublished).toEqual([video]);
    expect([video.stopped, audio?.stopped]).toEqual([true, true]);
    expect(lastState()?.screenShares).toEqual([]);
  });

  it('ends the share when the user stops it from the system', async () => {
    const { engine, local, display, lastState } = await inRoom();
    const { video, audio, stream } = sharing();
    display.answer = () => Promise.resolve(stream);
    await engine.startScreenShare(SETTINGS, LIMITS);
    video.endFromSystem();
    await vi.waitFor(() => expect(lastState()?.screenShares).toEqual([]));
    expect(local.unpublished).toEqual(expect.arrayContaining([video, audio]));
    expect(audio?.stopped).toBe(true);
  });

  it('stopping unpublishes and stops both the picture and the sound', async () => {
    const { engine, local, display, lastState } = await inRoom();
    const { video, audio, stream } = sharing();
    display.answer = () => Promise.resolve(stream);
    await engine.startScreenShare(SETTINGS, LIMITS);
    await engine.stopScreenShare();
    expect(local.unpublished).toEqual(expect.arrayContaining([video, audio]));
    expect([video.stopped, audio?.stopped]).toEqual([true, true]);
    expect(local.getTrackPublication(SCREEN)).toBeUndefined();
    expect(lastState()?.screenShares).toEqual([]);
  });

  it('drops a capture that answers after the user left the room', async () => {
    const { engine, local, display } = await inRoom();
    const { video, stream } = sharing();
    let answer = (_stream: MediaStream) => undefined as void;
    display.answer = () => new Promise((resolve) => (answer = resolve));
    const started = engine.startScreenShare(SETTINGS, LIMITS);
    await engine.disconnect();
    answer(stream);
    await expect(started).resolves.toBe(false);
    expect(local.published).toEqual([]);
    expect(video.stopped).toBe(true);
  });

  it('does nothing without a room', async () => {
    const display = fakeDisplay();
    const engine = new VoiceEngine(
      { onState: () => undefined, onError: () => undefined, onLost: () => undefined },
      fakeRooms().create,
      display.capture,
    );
    await expect(engine.startScreenShare(SETTINGS, LIMITS)).resolves.toBe(false);
    expect(display.requests).toEqual([]);
  });
});

describe('VoiceEngine live quality change', () => {
  it('resizes the running share and caps its sender at the new bitrate, and tells a native capture', async () => {
    const { engine, local, display } = await inRoom();
    const { video, stream } = sharing();
    display.answer = () => Promise.resolve(stream);
    await engine.startScreenShare(SETTINGS, LIMITS);
    const host = { invoke: vi.fn(async () => null), listen: vi.fn() };
    window.__velmoraHost = host;

    await engine.applyScreenQuality(
      { quality: '1440p', fps: 60, audio: true },
      { maxHeight: 1440, maxFps: 60 },
    );

    expect(host.invoke).toHaveBeenCalledWith('set_native_screen_height', { height: 1440 });
    expect(video.appliedConstraints).toEqual([
      {
        width: { ideal: 2560, max: 2560 },
        height: { ideal: 1440, max: 1440 },
        frameRate: { ideal: 60, max: 60 },
      },
    ]);
    const sender = local.getTrackPublication(SCREEN)?.track?.sender as unknown as FakeSender;
    expect(sender.sent.map((parameters) => parameters.encodings[0]?.maxBitrate)).toEqual([8_000_000]);
  });

  it('still sets the bitrate when the new size is refused', async () => {
    const { engine, local, display } = await inRoom();
    const { video, stream } = sharing();
    display.answer = () => Promise.resolve(stream);
    await engine.startScreenShare(SETTINGS, LIMITS);
    video.constraintFailure = new Error('OverconstrainedError');
    await engine.applyScreenQuality({ quality: '480p', fps: 30, audio: true }, LIMITS);
    const sender = local.getTrackPublication(SCREEN)?.track?.sender as unknown as FakeSender;
    expect(sender.sent.map((parameters) => parameters.encodings[0]?.maxBitrate)).toEqual([2_500_000]);
  });
});

describe('VoiceEngine camera', () => {
  it('turns the camera on with the SDK’s defaults, and off by unpublishing and stopping it first', async () => {
    const { engine, local, lastState } = await inRoom();
    await engine.setCameraEnabled(true);
    const camera = local.getTrackPublication(CAMERA)?.track?.mediaStreamTrack as unknown as FakeMediaTrack;
    expect(lastState()?.cameras.map((tile) => tile.identity)).toEqual(['me']);

    await engine.setCameraEnabled(false);
    expect(local.cameraRequests).toEqual([true, false]);
    expect(local.unpublished).toEqual([camera]);
    expect(camera.stopped).toBe(true);
    expect(lastState()?.cameras).toEqual([]);
  });

  it.each<[boolean, Error, string[]]>([
    [true, new Error('Could not start video source'), ['Камера не включилась: Could not start video source']],
    [false, new Error('device lost'), ['Камера не выключилась: device lost']],
    [true, Object.assign(new Error('Permission denied'), { name: 'NotAllowedError' }), []],
  ])('camera %s failing with %s', async (enabled, failure, expected) => {
    const { engine, errors, lastState } = await inRoom((room) => {
      room.localParticipant.cameraFailure = failure;
    });
    const before = lastState();
    await engine.setCameraEnabled(enabled);
    expect(errors).toEqual(expected);
    expect(lastState()).not.toBe(before);
  });
});
