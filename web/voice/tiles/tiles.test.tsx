import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { User } from '../../core/api/records';
import { useClientStore } from '../../core/store/ClientStore';
import { EMPTY_SNAPSHOT, type VoiceTile } from '../engine/voiceSnapshot';
import { FakeMediaTrack } from '../testing/fakeMedia';
import { emptyVoiceSession, useVoiceStore } from '../voiceStore';
import { drawFrame, mirrorFrames, type FrameScheduler } from './frameMirror';
import { ScreenTiles } from './ScreenTiles';

vi.setConfig({ testTimeout: 20_000 });

const stopScreenSharing = vi.hoisted(() => vi.fn(async () => undefined));
vi.mock('../screen/screenShare', async (original) => ({
  ...(await original<typeof import('../screen/screenShare')>()),
  stopScreenSharing,
}));

function tile(identity: string, overrides: Partial<VoiceTile> = {}): VoiceTile {
  return {
    identity,
    name: identity,
    track: new FakeMediaTrack('video').asTrack(),
    audioIdentity: identity,
    paused: false,
    ...overrides,
  };
}

function showTiles(screenShares: VoiceTile[], cameras: VoiceTile[] = []) {
  useVoiceStore.setState({ snapshot: { ...EMPTY_SNAPSHOT, screenShares, cameras } });
}

const host = { invoke: vi.fn(async () => null), listen: vi.fn() };

beforeEach(() => {
  vi.stubGlobal(
    'MediaStream',
    class {
      constructor(readonly tracks: MediaStreamTrack[]) {}
    },
  );
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(null);
  vi.spyOn(HTMLMediaElement.prototype, 'pause').mockImplementation(() => undefined);
  vi.spyOn(HTMLMediaElement.prototype, 'play').mockResolvedValue(undefined);
  useClientStore.setState({ user: { id: 'me', username: 'я', lumeo: false } as User, voiceFocusOpen: false });
  host.invoke.mockClear();
  window.__velmoraHost = host;
});

afterEach(() => {
  delete window.__velmoraHost;
  useVoiceStore.setState(emptyVoiceSession());
  vi.unstubAllGlobals();
});

const region = () => screen.queryByRole('region', { name: 'Трансляции и камеры' });
const captions = () => [...document.querySelectorAll('.screen-tile-caption')].map((node) => node.textContent);

describe('the tiles above the channel view', () => {
  it.each<[string, boolean, VoiceTile[], VoiceTile[], string[]]>([
    [
      'screens, then cameras',
      false,
      [tile('anna')],
      [tile('boris'), tile('me')],
      ['anna', 'boris', 'Вы транслируете'],
    ],
    ['cameras only, while streams are hidden', true, [tile('anna')], [tile('boris')], ['boris']],
    [
      'one tile for a user seen twice',
      false,
      [tile('me'), tile('me', { audioIdentity: 'me:screen' })],
      [],
      ['Вы транслируете'],
    ],
  ])('shows %s', (_, hidden, screenShares, cameras, expected) => {
    useClientStore.setState({ voiceFocusOpen: hidden });
    showTiles(screenShares, cameras);
    render(<ScreenTiles />);
    expect(captions()).toEqual(expected);
  });

  it('shows nothing when nothing is left to show', () => {
    useClientStore.setState({ voiceFocusOpen: true });
    showTiles([tile('anna')]);
    render(<ScreenTiles />);
    expect(region()).toBeNull();
  });

  it('plays the tile’s track muted; a screen draws on a canvas, a camera shows its video', () => {
    showTiles([tile('anna')], [tile('boris')]);
    render(<ScreenTiles />);
    const [screenTile, cameraTile] = document.querySelectorAll('.screen-tile');
    const video = screenTile?.querySelector('video');
    expect(video?.muted).toBe(true);
    expect((video?.srcObject as unknown as { tracks: MediaStreamTrack[] }).tracks).toEqual([
      useVoiceStore.getState().snapshot.screenShares[0]?.track,
    ]);
    expect(screenTile?.querySelector('canvas')).not.toBeNull();
    expect(cameraTile?.className).toBe('screen-tile is-camera');
    expect(cameraTile?.querySelector('canvas')).toBeNull();
  });
});

describe('pausing', () => {
  it('marks a tile paused by its sender, and one paused here only for this viewer', () => {
    showTiles([tile('anna', { paused: true }), tile('boris')]);
    render(<ScreenTiles />);
    const [anna, boris] = document.querySelectorAll<HTMLElement>('.screen-tile');
    expect(anna?.querySelector('.screen-tile-paused')?.textContent).toBe('На паузе');

    fireEvent.click(within(boris!).getByRole('button', { name: 'Пауза' }));
    expect(boris?.classList.contains('is-paused')).toBe(true);
    expect(boris?.querySelector('.screen-tile-paused')?.textContent).toBe('На паузе (только у вас)');
    expect(HTMLMediaElement.prototype.pause).toHaveBeenCalledTimes(1);

    fireEvent.click(within(boris!).getByRole('button', { name: 'Продолжить' }));
    expect(boris?.querySelector('.screen-tile-paused')).toBeNull();
    expect(HTMLMediaElement.prototype.play).toHaveBeenCalled();
  });
});

describe('full screen and picture-in-picture', () => {
  it('makes the window full screen with the tile, and Escape leaves both', () => {
    showTiles([tile('anna')]);
    render(<ScreenTiles />);
    fireEvent.click(screen.getByRole('button', { name: 'На весь экран' }));
    expect(document.querySelector('.screen-tile')?.classList.contains('is-fullscreen')).toBe(true);
    expect(host.invoke).toHaveBeenLastCalledWith('set_current_window_fullscreen', { fullscreen: true });

    fireEvent.keyDown(window, { key: 'Escape' });
    expect(document.querySelector('.screen-tile')?.classList.contains('is-fullscreen')).toBe(false);
    expect(host.invoke).toHaveBeenLastCalledWith('set_current_window_fullscreen', { fullscreen: false });
    expect(screen.getByRole('button', { name: 'На весь экран' })).toBeTruthy();
  });

  it('leaves full screen when the share ends under it', () => {
    showTiles([tile('anna')]);
    render(<ScreenTiles />);
    fireEvent.click(screen.getByRole('button', { name: 'На весь экран' }));
    act(() => showTiles([]));
    expect(host.invoke).toHaveBeenLastCalledWith('set_current_window_fullscreen', { fullscreen: false });
  });

  it('opens and closes the picture-in-picture window for the tile’s video', async () => {
    showTiles([tile('anna')]);
    render(<ScreenTiles />);
    const video = document.querySelector('video')!;
    const request = vi.fn(async () => {
      Object.defineProperty(document, 'pictureInPictureElement', { value: video, configurable: true });
      return {} as PictureInPictureWindow;
    });
    const exit = vi.fn(async () => undefined);
    Object.assign(video, { requestPictureInPicture: request });
    Object.assign(document, { exitPictureInPicture: exit });
    const button = screen.getByRole('button', { name: 'Отдельным окном (поверх всех)' });
    fireEvent.click(button);
    await vi.waitFor(() => expect(request).toHaveBeenCalled());
    fireEvent.click(button);
    expect(exit).toHaveBeenCalled();
    Reflect.deleteProperty(document, 'pictureInPictureElement');
    Reflect.deleteProperty(document, 'exitPictureInPicture');
  });
});

describe('own tiles and others’', () => {
  it.each([
    [false, ['Авто', '720p', '480p']],
    [true, ['Авто', '1080p', '720p', '480p']],
  ])('one’s own screen offers native sizes (Lumeo: %s) and stops the share', (lumeo, labels) => {
    useClientStore.setState({ user: { id: 'me', username: 'я', lumeo } as User });
    showTiles([tile('me')]);
    render(<ScreenTiles />);
    const select = screen.getByRole('combobox', { name: 'Качество вашей трансляции' }) as HTMLSelectElement;
    expect([...select.options].map((option) => option.text)).toEqual(labels);
    expect(select.value).toBe('0');
    fireEvent.change(select, { target: { value: '720' } });
    expect(host.invoke).toHaveBeenCalledWith('set_native_screen_height', { height: 720 });
    fireEvent.click(screen.getByRole('button', { name: 'Остановить показ' }));
    expect(stopScreenSharing).toHaveBeenCalled();
    expect(screen.queryByRole('slider')).toBeNull();
  });

  it('one’s own camera has only its off button', () => {
    showTiles([], [tile('me')]);
    render(<ScreenTiles />);
    expect(document.querySelector('.tile-stop')?.textContent).toBe('Выключить камеру');
    expect(screen.queryByRole('combobox')).toBeNull();
    expect(screen.queryByRole('button', { name: 'Пауза' })).toBeNull();
  });

  it('another’s tile sets the volume of its own sender, starting from the stored one or 100', () => {
    useVoiceStore.setState({ participantVolumes: { 'boris:screen': 35 } });
    showTiles([tile('boris', { audioIdentity: 'boris:screen' })], [tile('anna')]);
    render(<ScreenTiles />);
    const [screenVolume, cameraVolume] = screen.getAllByRole('slider', { name: /Громкость трансляции/ });
    expect([screenVolume?.getAttribute('value'), cameraVolume?.getAttribute('value')]).toEqual(['35', '100']);
    fireEvent.change(cameraVolume!, { target: { value: '60' } });
    expect(useVoiceStore.getState().participantVolumes).toEqual({ 'boris:screen': 35, anna: 60 });
    expect(screen.getAllByText(/%$/).map((node) => node.textContent)).toEqual(['35%', '60%']);
  });
});

describe('drawing a screen on its canvas', () => {
  function fakeVideo(readyState: number, videoWidth: number, videoHeight: number) {
    return { readyState, videoWidth, videoHeight } as HTMLVideoElement;
  }

  it.each([
    ['waits for a frame', 1, 1920, 1080, null],
    ['takes the video’s size', 2, 1920, 1080, [1920, 1080]],
    ['assumes 1280 × 720 while the size is unknown', 4, 0, 0, [1280, 720]],
  ])('%s', (_, readyState, width, height, drawn) => {
    const canvas = document.createElement('canvas');
    const context = { drawImage: vi.fn() } as unknown as CanvasRenderingContext2D;
    const video = fakeVideo(readyState, width, height);
    drawFrame(video, canvas, context);
    if (drawn === null) expect(context.drawImage).not.toHaveBeenCalled();
    else {
      expect([canvas.width, canvas.height]).toEqual(drawn);
      expect(context.drawImage).toHaveBeenCalledWith(video, 0, 0, ...drawn);
    }
  });

  it('draws once per scheduled frame on an opaque low-latency context, and stops when told', () => {
    const context = { drawImage: vi.fn() } as unknown as CanvasRenderingContext2D;
    const canvas = document.createElement('canvas');
    const getContext = vi.spyOn(canvas, 'getContext').mockReturnValue(context as never);
    const pending: (() => void)[] = [];
    const schedule: FrameScheduler = (_video, draw) => {
      pending.push(draw);
      return () => pending.splice(pending.indexOf(draw), 1);
    };
    const stop = mirrorFrames(fakeVideo(4, 640, 360), canvas, schedule);
    expect(getContext).toHaveBeenCalledWith('2d', { alpha: false, desynchronized: true });
    pending.shift()?.();
    pending.shift()?.();
    expect(context.drawImage).toHaveBeenCalledTimes(2);
    stop();
    expect(pending).toEqual([]);
  });
});
