import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { applySoundOverrides, playSound } from './soundPlayer';
import { setSoundEnabled, setSoundVolume, useSoundSettingsStore } from './soundSettings';

/** Stands in for the page's audio element: records what was made and played. */
class FakeAudio {
  static made: FakeAudio[] = [];
  static refuse = false;
  preload = '';
  volume = 1;
  currentTime = 0;
  plays: { volume: number; from: number }[] = [];
  constructor(readonly src: string) {
    FakeAudio.made.push(this);
  }
  play(): Promise<void> {
    this.plays.push({ volume: this.volume, from: this.currentTime });
    this.currentTime = 0.05;
    return FakeAudio.refuse
      ? Promise.reject(new DOMException('blocked', 'NotAllowedError'))
      : Promise.resolve();
  }
}

const everyKeyOn = useSoundSettingsStore.getState().enabled;

beforeEach(() => {
  FakeAudio.made = [];
  FakeAudio.refuse = false;
  vi.stubGlobal('Audio', FakeAudio);
  useSoundSettingsStore.setState({ enabled: everyKeyOn, volume: 0.5 });
  applySoundOverrides([]);
});

afterEach(() => vi.unstubAllGlobals());

const sources = () => FakeAudio.made.map((audio) => audio.src);

describe('playing a sound', () => {
  it('loads each sound once and replays it from the start at the current volume', () => {
    playSound('message');
    setSoundVolume(0.8);
    playSound('message');
    expect(sources()).toEqual(['/sounds/message.wav']);
    expect(FakeAudio.made[0]!.preload).toBe('auto');
    expect(FakeAudio.made[0]!.plays).toEqual([
      { volume: 0.5, from: 0 },
      { volume: 0.8, from: 0 },
    ]);
  });

  it.each([
    ['the sound is switched off', () => setSoundEnabled('mention', false)],
    ['the volume is 0', () => setSoundVolume(0)],
  ])('stays silent while %s', (_case, change) => {
    change();
    playSound('mention');
    expect(FakeAudio.made).toEqual([]);
  });

  it('skips a playback the page refuses, and a source it cannot take', async () => {
    FakeAudio.refuse = true;
    expect(() => playSound('message')).not.toThrow();
    vi.stubGlobal(
      'Audio',
      class {
        constructor() {
          throw new Error('unsupported');
        }
      },
    );
    expect(() => playSound('mention')).not.toThrow();
    await Promise.resolve();
  });
});

describe('replacement sounds', () => {
  it('uses a replacement from the next play on, and ignores events that are not sounds', () => {
    playSound('message');
    applySoundOverrides([
      { event: 'message', url: 'https://cdn.test/ding.wav' },
      { event: 'boss-fight', url: 'https://cdn.test/boss.wav' },
    ]);
    playSound('message');
    playSound('mention');
    expect(sources()).toEqual(['/sounds/message.wav', 'https://cdn.test/ding.wav', '/sounds/mention.wav']);
  });
});

describe('sound settings', () => {
  it('clamps the volume, ignores a value that is no number, and stores both settings at once', () => {
    setSoundVolume(1.7);
    expect(useSoundSettingsStore.getState().volume).toBe(1);
    setSoundVolume(Number.NaN);
    expect(localStorage.getItem('velmora_sound_volume')).toBe('1');
    setSoundVolume(-2);
    expect(localStorage.getItem('velmora_sound_volume')).toBe('0');
    setSoundEnabled('deafen', false);
    expect(JSON.parse(localStorage.getItem('velmora_sound_events')!)).toMatchObject({
      deafen: false,
      message: true,
    });
  });
});
