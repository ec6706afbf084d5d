import { describe, expect, it, vi } from 'vitest';
import {
  readIdList,
  readModeMap,
  readMuteEnds,
  readNumber,
  restoreSession,
  settings,
  type SettingName,
} from '.';

const session = { accessToken: 'access-1', refreshToken: 'refresh-1' };

describe('persisted settings', () => {
  it.each<[SettingName, unknown]>([
    ['session', null],
    ['theme', 'light'],
    ['presenceStatus', 'online'],
    ['activityMode', 'playing'],
    ['activityText', ''],
    ['activeServerId', null],
    ['uiFontScale', 100],
    ['messageDensity', 'cozy'],
    ['chatZoom', 1],
    ['channelPanelWidth', 288],
    ['rightPanelWidth', 320],
    ['notificationMode', 'mentions'],
    ['suppressMassMentions', true],
    ['soundVolume', 0.5],
    ['voiceVolume', 80],
    ['voiceMuted', false],
    ['screenFps', 30],
    ['screenQuality', 'auto'],
    ['voicePrefs', { noiseSuppression: true, echoCancellation: true, autoGainControl: true }],
    ['serverFolders', []],
    ['adHomeHiddenUntil', 0],
  ])('%s reads as its default when nothing is stored', (name, expected) => {
    expect(settings[name].read()).toEqual(expected);
  });

  it.each<[SettingName, string, unknown]>([
    ['theme', 'blue', 'light'],
    ['theme', 'dark', 'dark'],
    ['presenceStatus', 'away', 'online'],
    ['uiFontScale', '105', 100],
    ['uiFontScale', '125', 125],
    ['chatZoom', '2', 1.25],
    ['chatZoom', 'wide', 1],
    ['channelPanelWidth', '500', 380],
    ['channelPanelWidth', '240', 260],
    ['channelPanelWidth', '', 288],
    ['rightPanelWidth', '100', 280],
    ['activityText', 'x'.repeat(70), 'x'.repeat(64)],
    ['soundVolume', '2', 0.5],
    ['soundVolume', '0.2', 0.2],
    ['voiceVolume', '150', 100],
    ['voiceVolume', '250', 100],
    ['voiceVolume', 'abc', 80],
    ['voiceInputMode', 'PTT', 'vad'],
    ['voiceInputMode', 'ptt', 'ptt'],
    ['screenFps', '5', 15],
    ['screenFps', '45', 45],
    ['screenFps', '90', 60],
    ['screenFps', 'fast', 30],
    ['screenQuality', '4k', 'auto'],
    ['screenQuality', '1440p', '1440p'],
    ['screenAudio', 'false', false],
    ['screenAudio', 'no', true],
    ['suppressMassMentions', 'no', true],
    ['suppressMassMentions', 'false', false],
    ['voiceMuted', 'yes', false],
    ['reducedMotion', 'true', false],
    ['reducedMotion', '1', true],
    ['session', '{not json', null],
    ['session', '{"accessToken":1,"refreshToken":"r"}', null],
    ['unreadChannels', '["c1",2,null,"c2"]', ['c1', 'c2']],
    ['unreadChannels', '{"c1":true}', []],
    [
      'recentEmojis',
      JSON.stringify(Array.from({ length: 30 }, (_, i) => `e${i}`)),
      Array.from({ length: 24 }, (_, i) => `e${i}`),
    ],
    ['serverNotificationOverrides', '{"s1":"all","s2":"loud","s3":1}', { s1: 'all' }],
    [
      'voicePrefs',
      '{"echoCancellation":false,"inputDeviceId":7,"outputDeviceId":"out"}',
      {
        noiseSuppression: true,
        echoCancellation: false,
        autoGainControl: true,
        outputDeviceId: 'out',
      },
    ],
    [
      'soundEvents',
      '{"mention":false,"message":"off","unknown":false}',
      expect.objectContaining({ mention: false, message: true }),
    ],
    [
      'serverFolders',
      '[{"id":"f1","name":"Папка","serverIds":["s1",3]},{"name":"no id"}]',
      [{ id: 'f1', name: 'Папка', color: '', serverIds: ['s1'], collapsed: false }],
    ],
    ['userNotes', '{"u1":"  ","u2":"note","u3":5}', { u2: 'note' }],
  ])('%s stored as %j reads as %j', (name, stored, expected) => {
    localStorage.setItem(settings[name].key, stored);
    expect(settings[name].read()).toEqual(expected);
  });

  it('keeps only running mutes: numbers that are 0 or end later than now', () => {
    const now = 1_000_000;
    localStorage.setItem(
      'velmora_mutes',
      JSON.stringify({ forever: 0, later: now + 1, ended: now - 1, at: now, text: '5' }),
    );
    expect(readMuteEnds('velmora_mutes', now)).toEqual({ forever: 0, later: now + 1 });
  });

  it.each([null, 'not json', '[1,2]', '"text"', 'null'])(
    'unreadable structured text %j reads as empty',
    (stored) => {
      if (stored !== null) {
        for (const key of ['ids', 'modes', 'mutes']) localStorage.setItem(key, stored);
      }
      expect(readIdList('ids')).toEqual([]);
      expect(readModeMap('modes')).toEqual({});
      expect(readMuteEnds('mutes')).toEqual({});
    },
  );

  it('keeps a "__proto__" entry as a plain key', () => {
    localStorage.setItem('modes', '{"__proto__":"all","s1":"none"}');
    const modes = readModeMap('modes');
    expect(Object.getPrototypeOf(modes)).toBe(Object.prototype);
    expect(Object.keys(modes).sort()).toEqual(['__proto__', 's1']);
  });

  it.each([
    ['12', 12],
    ['-4', 0],
    ['1e9', 100],
    ['Infinity', 50],
    ['NaN', 50],
  ])('number reader takes %j as %d within 0…100', (stored, expected) => {
    localStorage.setItem('n', stored);
    expect(readNumber('n', 50, 0, 100)).toBe(expected);
  });

  it('writes the stored forms and removes a key whose value is none', () => {
    settings.activeServerId.write('s1');
    settings.reducedMotion.write(false);
    settings.suppressMassMentions.write(false);
    expect(localStorage.getItem('velmora_active_server_id')).toBe('s1');
    expect(localStorage.getItem('velmora_a11y_reduced_motion')).toBe('0');
    expect(localStorage.getItem('velmora_suppress_mass_mentions')).toBe('false');
    settings.activeServerId.write('');
    expect(localStorage.getItem('velmora_active_server_id')).toBeNull();
  });

  it('never raises when storage refuses to write', () => {
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = () => {
      throw new DOMException('full', 'QuotaExceededError');
    };
    try {
      expect(() => settings.theme.write('dark')).not.toThrow();
    } finally {
      Storage.prototype.setItem = setItem;
    }
  });
});

describe('session restore', () => {
  it('moves a session found only in session storage to local storage', () => {
    sessionStorage.setItem('velmora_session', JSON.stringify(session));
    expect(restoreSession()).toEqual(session);
    expect(JSON.parse(localStorage.getItem('velmora_session') ?? 'null')).toEqual(session);
    expect(sessionStorage.getItem('velmora_session')).toBeNull();
  });

  it('prefers local storage over session storage', () => {
    localStorage.setItem('velmora_session', JSON.stringify(session));
    sessionStorage.setItem('velmora_session', JSON.stringify({ accessToken: 'old', refreshToken: 'old' }));
    expect(restoreSession()).toEqual(session);
  });

  it('keeps the session-storage copy when local storage refuses the move', () => {
    sessionStorage.setItem('velmora_session', JSON.stringify(session));
    const setItem = vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    try {
      expect(restoreSession()).toEqual(session);
    } finally {
      setItem.mockRestore();
    }
    expect(sessionStorage.getItem('velmora_session')).toBe(JSON.stringify(session));
  });

  it('gives no session for text that is not JSON and leaves the text untouched', () => {
    localStorage.setItem('velmora_session', '{broken');
    expect(restoreSession()).toBeNull();
    expect(localStorage.getItem('velmora_session')).toBe('{broken');
  });
});
