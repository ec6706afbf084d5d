import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { showDesktopNotification } from './desktopNotification';
import { ensureNotificationPermission } from './notificationPermission';

vi.mock('./notificationPermission', () => ({ ensureNotificationPermission: vi.fn() }));

class FakeNotification {
  static shown: FakeNotification[] = [];
  onclick: (() => void) | null = null;
  close = vi.fn();
  constructor(
    readonly title: string,
    readonly options: NotificationOptions,
  ) {
    FakeNotification.shown.push(this);
  }
}

const onClick = vi.fn();
const notification = { title: '#новости', body: 'hello', tag: 'velmora:c1', onClick };

beforeEach(() => {
  FakeNotification.shown = [];
  vi.stubGlobal('Notification', FakeNotification);
  vi.mocked(ensureNotificationPermission).mockResolvedValue(true);
});

afterEach(() => {
  vi.unstubAllGlobals();
  delete window.__velmoraHost;
});

describe('desktop notifications', () => {
  it('in a browser carry the tag; a click focuses the window, runs the action and closes', async () => {
    const focus = vi.spyOn(window, 'focus').mockImplementation(() => undefined);
    await showDesktopNotification(notification);
    const [shown] = FakeNotification.shown;
    expect(shown).toMatchObject({ title: '#новости', options: { body: 'hello', tag: 'velmora:c1' } });
    shown!.onclick!();
    expect(focus).toHaveBeenCalled();
    expect(onClick).toHaveBeenCalled();
    expect(shown!.close).toHaveBeenCalled();
  });

  it('inside the host hand on only the title and the body, and a failure is ignored', async () => {
    const invoke = vi.fn().mockRejectedValue('no notification daemon');
    window.__velmoraHost = { invoke, listen: vi.fn() };
    await expect(showDesktopNotification(notification)).resolves.toBeUndefined();
    expect(invoke).toHaveBeenCalledWith('notify', { title: '#новости', body: 'hello' });
    expect(FakeNotification.shown).toEqual([]);
  });

  it('are not shown without permission', async () => {
    vi.mocked(ensureNotificationPermission).mockResolvedValue(false);
    await showDesktopNotification(notification);
    expect(FakeNotification.shown).toEqual([]);
  });
});
