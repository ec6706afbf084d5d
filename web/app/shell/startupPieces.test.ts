import { afterEach, describe, expect, it, vi } from 'vitest';
import type { ClientBootstrap } from '../../core/api/records';
import { applySoundOverrides, soundSource } from '../../core/notifications/soundPlayer';
import { useClientStore } from '../../core/store/ClientStore';
import { applyAccessibility, applyTheme } from '../../core/shell/appearance';
import { runClientBootstrap } from './clientBootstrap';
import { installGlobalInput } from '../../core/shell/globalInput';
import { draggedWidth } from '../../core/shell/layoutGrid';
import { useShellStore } from '../../core/shell/shellStore';
import { showWindowWhenReady } from './showWindow';
import { clearActivityTextOnce, forgetVoiceChannelOnUnload } from './startupSteps';
import { closeOverlay, setZone, trackLastBaseZone } from '../../core/shell/zones';

const shellStart = useShellStore.getState();
const clientStart = useClientStore.getState();
afterEach(() => {
  useShellStore.setState(shellStart, true);
  useClientStore.setState(clientStart, true);
  applySoundOverrides([]);
  delete window.__velmoraHost;
});

describe('client bootstrap', () => {
  it('takes announcements, stores the feature flags and hands on the sounds', async () => {
    const answer: ClientBootstrap = {
      announcements: [
        { id: 'a1', title: 'T', body: 'B', severity: 'info' },
        { id: 7, title: 'bad' } as never,
      ],
      feature_flags: { shop: true },
      sounds: [{ event: 'message', url: 'https://cdn.test/m.wav' }],
    };
    await runClientBootstrap(() => Promise.resolve(answer));
    expect(useShellStore.getState().announcements.map((item) => item.id)).toEqual(['a1']);
    expect(localStorage.getItem('velmora_client_feature_flags')).toBe('{"shop":true}');
    expect(soundSource('message')).toBe('https://cdn.test/m.wav');
  });

  it('keeps only well-formed sound entries', async () => {
    const sounds = [{ event: 'mention', url: 'https://cdn.test/m.wav' }, { event: 'message' }, null];
    await runClientBootstrap(() =>
      Promise.resolve({ announcements: [], feature_flags: null, sounds } as never),
    );
    expect(soundSource('mention')).toBe('https://cdn.test/m.wav');
    expect(soundSource('message')).toBe('/sounds/message.wav');
  });

  it.each([null, undefined, 'text'])('treats an answer of %j as a failed bootstrap', async (answer) => {
    localStorage.setItem('velmora_client_feature_flags', '{"old":1}');
    await expect(runClientBootstrap(() => Promise.resolve(answer as never))).resolves.toBeUndefined();
    expect(useShellStore.getState().announcements).toEqual([]);
    expect(localStorage.getItem('velmora_client_feature_flags')).toBe('{"old":1}');
  });

  it('ignores a failure and keeps the defaults', async () => {
    localStorage.setItem('velmora_client_feature_flags', '{"old":1}');
    await runClientBootstrap(() => Promise.reject(new Error('HTTP 502')));
    expect(useShellStore.getState().announcements).toEqual([]);
    expect(soundSource('message')).toBe('/sounds/message.wav');
    expect(localStorage.getItem('velmora_client_feature_flags')).toBe('{"old":1}');
  });
});

describe('global input', () => {
  const press = (init: KeyboardEventInit) => {
    const event = new KeyboardEvent('keydown', { cancelable: true, ...init });
    window.dispatchEvent(event);
    return event;
  };

  it.each([
    [{ key: 'k', ctrlKey: true }, 'quickSwitcherOpen', true],
    [{ key: 'л', code: 'KeyK', ctrlKey: true }, 'quickSwitcherOpen', true],
    [{ key: 'k', metaKey: true }, 'quickSwitcherOpen', true],
    [{ key: '/', ctrlKey: true }, 'shortcutsOpen', true],
    [{ key: 'k' }, 'quickSwitcherOpen', false],
  ] as const)('%o sets %s to %s', (init, field, expected) => {
    const remove = installGlobalInput();
    const event = press(init);
    expect(useShellStore.getState()[field]).toBe(expected);
    expect(event.defaultPrevented).toBe(expected);
    remove();
  });

  it('Escape closes the message menu, the quick switcher and the shortcuts; Ctrl+/ toggles', () => {
    const remove = installGlobalInput();
    press({ key: '/', ctrlKey: true });
    press({ key: '/', ctrlKey: true });
    expect(useShellStore.getState().shortcutsOpen).toBe(false);
    useShellStore.setState({ messageMenuOpen: true, quickSwitcherOpen: true, shortcutsOpen: true });
    press({ key: 'Escape' });
    expect(useShellStore.getState()).toMatchObject({
      messageMenuOpen: false,
      quickSwitcherOpen: false,
      shortcutsOpen: false,
    });
    remove();
  });

  it('suppresses the webview menu inside the host except over editable elements', () => {
    window.__velmoraHost = { invoke: vi.fn(), listen: vi.fn() };
    document.body.innerHTML = '<p>текст</p><input type="text"><div contenteditable="true"><b>x</b></div>';
    const remove = installGlobalInput();
    const menuOver = (selector: string) => {
      const event = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
      document.querySelector(selector)!.dispatchEvent(event);
      return event.defaultPrevented;
    };
    expect([menuOver('p'), menuOver('input'), menuOver('b')]).toEqual([true, false, false]);
    remove();
  });

  it('follows the online and offline events', () => {
    const remove = installGlobalInput();
    window.dispatchEvent(new Event('offline'));
    expect(useShellStore.getState().online).toBe(false);
    window.dispatchEvent(new Event('online'));
    expect(useShellStore.getState().online).toBe(true);
    remove();
  });
});

describe('showing the window', () => {
  it('shows it once, when the profile load ends with a user', () => {
    window.__velmoraHost = { invoke: vi.fn(), listen: vi.fn() };
    const show = vi.fn(() => Promise.resolve());
    useClientStore.setState({ session: { accessToken: 'a', refreshToken: 'r' } });
    useShellStore.setState({ profileLoading: true });
    const stop = showWindowWhenReady(show);
    expect(show).not.toHaveBeenCalled();
    useClientStore.setState({ user: { id: 'u1' } as never });
    expect(show).not.toHaveBeenCalled();
    useShellStore.setState({ profileLoading: false });
    useClientStore.setState({ session: null });
    expect(show).toHaveBeenCalledOnce();
    stop();
  });

  it('shows it at once without a session and never outside the host', () => {
    const show = vi.fn(() => Promise.resolve());
    showWindowWhenReady(show)();
    expect(show).not.toHaveBeenCalled();
    window.__velmoraHost = { invoke: vi.fn(), listen: vi.fn() };
    showWindowWhenReady(show)();
    expect(show).toHaveBeenCalledOnce();
  });
});

describe('appearance', () => {
  it('marks the root for the theme and the accessibility switches, and stores them', () => {
    const root = document.createElement('html');
    applyTheme('dark', root);
    applyAccessibility(
      { reducedMotion: true, highContrast: false, lowSaturation: true, fontScale: 110 },
      root,
    );
    expect(root.getAttribute('data-theme')).toBe('dark');
    expect(root.style.colorScheme).toBe('dark');
    expect(root.getAttribute('data-reduced-motion')).toBe('true');
    expect(root.getAttribute('data-contrast')).toBe('');
    expect(root.getAttribute('data-saturation')).toBe('low');
    expect(root.style.fontSize).toBe('110%');
    expect(localStorage.getItem('velmora_a11y_reduced_motion')).toBe('1');
    expect(localStorage.getItem('velmora_a11y_high_contrast')).toBe('0');
    expect(localStorage.getItem('velmora_ui_font_scale')).toBe('110');
  });
});

describe('panel drag', () => {
  it.each([
    ['channel', 288, 100, 110, 298],
    ['channel', 288, 100, 300, 300],
    ['channel', 288, 100, 0, 240],
    ['right', 320, 500, 450, 370],
    ['right', 320, 500, 0, 420],
    ['right', 320, 500, 900, 280],
  ] as const)('%s panel from %d px, pointer %d → %d, is %d px', (side, width, startX, x, expected) => {
    expect(draggedWidth(side, width, startX, x)).toBe(expected);
  });
});

describe('start-up steps', () => {
  it('removes a voice channel left by an earlier run at start and again when the page goes', () => {
    localStorage.setItem('velmora_voice_channel_id', 'v1');
    const stop = forgetVoiceChannelOnUnload();
    expect(localStorage.getItem('velmora_voice_channel_id')).toBeNull();
    localStorage.setItem('velmora_voice_channel_id', 'v2');
    window.dispatchEvent(new Event('pagehide'));
    expect(localStorage.getItem('velmora_voice_channel_id')).toBeNull();
    stop();
  });

  it('clears the activity text once, and never again after the key is set', () => {
    useClientStore.getState().setActivityText('Шахматы');
    clearActivityTextOnce();
    expect(useClientStore.getState().activityText).toBe('');
    expect(localStorage.getItem('velmora_activity_text')).toBeNull();
    expect(localStorage.getItem('velmora_activity_autoclear_v2')).toBe('1');
    useClientStore.getState().setActivityText('Шахматы');
    clearActivityTextOnce();
    expect(useClientStore.getState().activityText).toBe('Шахматы');
  });
});

describe('zones', () => {
  it.each([
    [['home', 'shop'], 'home'],
    [['home', 'server', 'settings'], 'server'],
    [['discover', 'quests'], 'server'],
    [['home', 'shop', 'settings'], 'home'],
  ] as const)('after %j closing the overlay returns to %s', (zones, expected) => {
    const stop = trackLastBaseZone();
    for (const zone of zones) setZone(zone);
    closeOverlay();
    expect(useClientStore.getState().activeZone).toBe(expected);
    stop();
  });
});
