import { describe, expect, it, vi } from 'vitest';
import { createClientStore } from './ClientStore';

describe('ClientStore', () => {
  it('starts from the defaults when nothing is stored', () => {
    const state = createClientStore().getState();
    expect(state).toMatchObject({
      session: null,
      user: null,
      servers: [],
      themeMode: 'light',
      presenceStatus: 'online',
      activityMode: 'playing',
      activityText: '',
      activeServerId: null,
      activeChannelId: null,
      activeZone: 'server',
      voiceFocusOpen: false,
    });
  });

  it('restores the stored fields, cutting a long activity text', () => {
    localStorage.setItem('velmora_theme', 'dark');
    localStorage.setItem('velmora_presence_status', 'dnd');
    localStorage.setItem('velmora_activity_mode', 'watching');
    localStorage.setItem('velmora_activity_text', 'a'.repeat(80));
    localStorage.setItem('velmora_active_server_id', 's1');
    localStorage.setItem('velmora_active_channel_id', 'c1');
    localStorage.setItem('velmora_session', '{"accessToken":"a","refreshToken":"r"}');
    expect(createClientStore().getState()).toMatchObject({
      session: { accessToken: 'a', refreshToken: 'r' },
      themeMode: 'dark',
      presenceStatus: 'dnd',
      activityMode: 'watching',
      activityText: 'a'.repeat(64),
      activeServerId: 's1',
      activeChannelId: 'c1',
    });
  });

  it('keeps an activity text of only spaces in the store but removes its key', () => {
    const store = createClientStore();
    store.getState().setActivityText('playing chess');
    expect(localStorage.getItem('velmora_activity_text')).toBe('playing chess');
    store.getState().setActivityText('   ');
    expect(store.getState().activityText).toBe('   ');
    expect(localStorage.getItem('velmora_activity_text')).toBeNull();
  });

  it('cuts a set activity text to 64 characters before storing it', () => {
    const store = createClientStore();
    store.getState().setActivityText('b'.repeat(70));
    expect(store.getState().activityText).toBe('b'.repeat(64));
    expect(localStorage.getItem('velmora_activity_text')).toBe('b'.repeat(64));
  });

  it.each([null, ''])('setting the active server to %j removes its key', (id) => {
    const store = createClientStore();
    store.getState().setActiveServerId('s1');
    expect(localStorage.getItem('velmora_active_server_id')).toBe('s1');
    store.getState().setActiveServerId(id);
    expect(store.getState().activeServerId).toBe(id);
    expect(localStorage.getItem('velmora_active_server_id')).toBeNull();
  });

  it('writes storage before listeners run', () => {
    const store = createClientStore();
    const seen: (string | null)[] = [];
    store.subscribe(() => seen.push(localStorage.getItem('velmora_theme')));
    store.getState().setThemeMode('dark');
    expect(seen).toEqual(['dark']);
  });

  it('signing out clears the session and the active ids and keeps every other setting', () => {
    const store = createClientStore();
    const state = store.getState();
    state.setSession({ accessToken: 'a', refreshToken: 'r' });
    state.setThemeMode('dark');
    state.setActiveServerId('s1');
    state.setActiveChannelId('c1');
    localStorage.setItem('velmora_notification_mode', 'all');
    localStorage.setItem('velmora_server_folders', '[]');

    state.setSession(null);
    state.setActiveServerId(null);
    state.setActiveChannelId(null);
    state.setUser(null);

    expect(store.getState()).toMatchObject({ session: null, activeServerId: null, themeMode: 'dark' });
    expect(Object.keys(localStorage).sort()).toEqual([
      'velmora_notification_mode',
      'velmora_server_folders',
      'velmora_theme',
    ]);
  });

  it('notifies listeners only when the state object changes', () => {
    const store = createClientStore();
    const listener = vi.fn();
    store.subscribe(listener);
    store.setState((state) => state);
    expect(listener).not.toHaveBeenCalled();
    const before = store.getState();
    store.getState().setVoiceFocusOpen(true);
    expect(listener).toHaveBeenCalledWith(store.getState(), before);
    expect(store.getInitialState().voiceFocusOpen).toBe(false);
  });
});

describe('ClientStore mechanism', () => {
  it('merges a partial or a function result, and swaps the whole state with "replace"', () => {
    const store = createClientStore();
    const listener = vi.fn();
    store.subscribe(listener);

    store.setState({ activeZone: 'shop' });
    store.setState((state) => ({ voiceFocusOpen: !state.voiceFocusOpen }));
    expect(store.getState()).toMatchObject({ activeZone: 'shop', voiceFocusOpen: true, themeMode: 'light' });

    const replacement = { ...store.getInitialState(), activeZone: 'home' as const };
    store.setState(replacement, true);
    expect(store.getState()).toBe(replacement);
    expect(listener).toHaveBeenCalledTimes(3);
    expect(listener).toHaveBeenLastCalledWith(replacement, expect.objectContaining({ voiceFocusOpen: true }));
  });

  it('stops calling a listener once it is removed', () => {
    const store = createClientStore();
    const listener = vi.fn();
    const remove = store.subscribe(listener);
    remove();
    store.getState().setActiveZone('home');
    expect(listener).not.toHaveBeenCalled();
  });
});
