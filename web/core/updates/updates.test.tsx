import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { settings } from '../settings';
import { useErrorBanner } from '../notices/errorBanner';
import { useShellStore } from '../shell/shellStore';
import { notesLayout } from './notes';
import { UpdateCheckButton } from './UpdateCheckButton';
import { UpdatePill } from './UpdatePill';
import { FIRST_PROBE_MS, installAvailableUpdate, PROBE_EVERY_MS, startUpdateProbes } from './updater';
import { useUpdaterStore } from './updaterStore';
import { manualWhatsNew, startWhatsNewAfterUpdate, WHATS_NEW_DELAY_MS } from './whatsNew';
import { WhatsNewDialog } from './WhatsNewDialog';
import { whatsNewPageParams } from './whatsNewPage';

type HostAnswer = (args: Record<string, unknown>) => unknown;

/** A stand-in for the host's bridge: each command answers through its handler, or fails. */
function installHost(answers: Record<string, HostAnswer>) {
  const invoke = vi.fn(async (command: string, args: Record<string, unknown>) => {
    const answer = answers[command];
    if (!answer) throw `неизвестная команда ${command}`;
    return answer(args);
  });
  window.__velmoraHost = { invoke, listen: async () => () => undefined };
  return invoke;
}

function serveManifest(answer: () => Response | Promise<Response>) {
  return vi.spyOn(globalThis, 'fetch').mockImplementation(async () => answer());
}

const manifest = (body: unknown) => new Response(JSON.stringify(body), { status: 200 });

/** Lets awaited answers settle between timer steps. */
const settle = () =>
  act(async () => {
    for (let i = 0; i < 10; i += 1) await Promise.resolve();
  });

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval'] });
  useUpdaterStore.setState({ availableVersion: null, busy: false, inPageWhatsNew: null });
  useShellStore.setState({ appVersion: '', whatsNewOpen: false });
  useErrorBanner.setState({ text: null });
  document.documentElement.removeAttribute('data-theme');
});

afterEach(() => {
  delete window.__velmoraHost;
  vi.useRealTimers();
});

describe('splitting the notes', () => {
  it.each([
    ['Быстрее;Надёжнее', { kind: 'list', items: ['Быстрее', 'Надёжнее'] }],
    [' Быстрее ; ;Надёжнее; ', { kind: 'list', items: ['Быстрее', 'Надёжнее'] }],
    ['Одно изменение', { kind: 'text', text: 'Одно изменение' }],
    ['Одно изменение;', { kind: 'text', text: 'Одно изменение;' }],
    ['', { kind: 'text', text: '' }],
  ])('%j reads as %j', (notes, layout) => {
    expect(notesLayout(notes)).toEqual(layout);
  });
});

describe("what's new after a version change", () => {
  const openedUrls = (invoke: ReturnType<typeof installHost>) =>
    invoke.mock.calls.filter(([command]) => command === 'open_window').map(([, args]) => args.url as string);

  it.each([
    ['the same version', { version: '0.2.56', notes: 'Быстрее;Надёжнее' }, 'Быстрее;Надёжнее'],
    ['no version', { notes: 'Только текст' }, 'Только текст'],
    ['another version', { version: '0.2.57', notes: 'Чужие заметки' }, 'Клиент обновлён до версии 0.2.56.'],
  ])('opens the window 1.5 s after start with a manifest of %s', async (_, body, shown) => {
    const invoke = installHost({ open_window: () => null });
    const fetched = serveManifest(() => manifest(body));
    document.documentElement.setAttribute('data-theme', 'light');
    const stop = startWhatsNewAfterUpdate();
    useShellStore.setState({ appVersion: '0.2.56' });
    await act(() => vi.advanceTimersByTimeAsync(WHATS_NEW_DELAY_MS - 1));
    expect(fetched).not.toHaveBeenCalled();
    await act(() => vi.advanceTimersByTimeAsync(1));
    await settle();
    stop();

    expect(fetched).toHaveBeenCalledWith('http://service.test/updates/latest.json', { cache: 'no-store' });
    const [url] = openedUrls(invoke);
    expect(url).toMatch(/^whatsnew\.html\?/);
    expect(Object.fromEntries(new URLSearchParams(url?.split('?')[1]))).toEqual({
      version: '0.2.56',
      notes: shown,
      theme: 'light',
    });
    expect(invoke.mock.calls.find(([command]) => command === 'open_window')?.[1]).toMatchObject({
      label: 'whatsnew',
      title: 'Что нового · Velmora',
      width: 520,
      height: 620,
      resizable: false,
      center: true,
      alwaysOnTop: true,
    });
    expect(settings.whatsNewSeen.read()).toBe('0.2.56');
  });

  it('shows the fallback when the manifest cannot be fetched, and nothing on the next start', async () => {
    const invoke = installHost({ open_window: () => null });
    serveManifest(() => Promise.reject(new TypeError('Failed to fetch')));
    useShellStore.setState({ appVersion: '0.2.56' });
    const stop = startWhatsNewAfterUpdate();
    await act(() => vi.advanceTimersByTimeAsync(WHATS_NEW_DELAY_MS));
    await settle();
    stop();
    expect(openedUrls(invoke)).toHaveLength(1);
    expect(openedUrls(invoke)[0]).toContain(
      new URLSearchParams({ notes: 'Клиент обновлён до версии 0.2.56.' }).toString(),
    );

    const again = startWhatsNewAfterUpdate();
    await act(() => vi.advanceTimersByTimeAsync(WHATS_NEW_DELAY_MS * 4));
    again();
    expect(openedUrls(invoke)).toHaveLength(1);
  });

  it('waits again when the version changes during the wait, and not at all once the page ends', async () => {
    const invoke = installHost({ open_window: () => null });
    serveManifest(() => manifest({ version: '0.2.57', notes: 'x' }));
    const stop = startWhatsNewAfterUpdate();
    useShellStore.setState({ appVersion: '0.2.56' });
    await act(() => vi.advanceTimersByTimeAsync(1000));
    useShellStore.setState({ appVersion: '0.2.57' });
    await act(() => vi.advanceTimersByTimeAsync(1000));
    stop();
    await act(() => vi.advanceTimersByTimeAsync(WHATS_NEW_DELAY_MS * 4));
    expect(openedUrls(invoke)).toEqual([]);
    expect(settings.whatsNewSeen.read()).toBeNull();
  });

  it('shows the dialog in the page outside the host, holding the announcement dialog back', async () => {
    serveManifest(() => manifest({ version: '0.2.56', notes: 'Быстрее;Надёжнее' }));
    useShellStore.setState({ appVersion: '0.2.56' });
    render(<WhatsNewDialog />);
    const stop = startWhatsNewAfterUpdate();
    await act(() => vi.advanceTimersByTimeAsync(WHATS_NEW_DELAY_MS));
    await settle();
    stop();
    expect(Array.from(document.querySelectorAll('.whats-new-list li'), (li) => li.textContent)).toEqual([
      'Быстрее',
      'Надёжнее',
    ]);
    expect(screen.getByText('Версия 0.2.56')).toBeTruthy();
    expect(useShellStore.getState().whatsNewOpen).toBe(true);

    fireEvent.click(screen.getByRole('button', { name: 'Понятно' }));
    expect(document.querySelector('.whats-new')).toBeNull();
    expect(useShellStore.getState().whatsNewOpen).toBe(false);
  });
});

describe("manual what's new", () => {
  it('uses the in-page dialog when the window is already open', async () => {
    installHost({ open_window: () => Promise.reject('окно «whatsnew» уже открыто') });
    serveManifest(() => manifest({ version: '0.2.57', notes: 'Одно изменение;' }));
    useShellStore.setState({ appVersion: '0.2.56' });
    render(<WhatsNewDialog />);
    await act(() => manualWhatsNew());
    await settle();
    expect(screen.getByText('Версия 0.2.56')).toBeTruthy();
    expect(document.querySelector('.whats-new-text')?.textContent).toBe('Одно изменение;');
    expect(settings.whatsNewSeen.read()).toBeNull();
  });

  it.each([
    ['an unsuccessful answer', () => new Response('', { status: 503 }), 'манифест недоступен: 503'],
    ['an unreadable body', () => new Response('<html>', { status: 200 }), /JSON/],
  ])('reports %s in the banner', async (_, answer, text) => {
    serveManifest(answer);
    await act(() => manualWhatsNew());
    expect(useErrorBanner.getState().text).toMatch(text);
    expect(useUpdaterStore.getState().inPageWhatsNew).toBeNull();
  });
});

describe('the update probe', () => {
  it('asks 2.2 s after start and every 180 s from the start, keeping the version through a failure', async () => {
    let answer: () => unknown = () => ({
      version: '0.2.57',
      currentVersion: '0.2.56',
      date: null,
      body: null,
    });
    const invoke = installHost({ update_check: () => answer() });
    render(<UpdatePill />);
    const stop = startUpdateProbes();
    await act(() => vi.advanceTimersByTimeAsync(FIRST_PROBE_MS));
    const pill = screen.getByRole('button', {
      name: 'Доступно обновление 0.2.57 — нажмите, чтобы установить',
    });
    expect(pill.className).toBe('server-pill update-pill');

    answer = () => Promise.reject('нет соединения');
    await act(() => vi.advanceTimersByTimeAsync(PROBE_EVERY_MS - FIRST_PROBE_MS));
    expect(invoke).toHaveBeenCalledTimes(2);
    expect(document.querySelector('.update-pill')).not.toBeNull();

    answer = () => null;
    await act(() => vi.advanceTimersByTimeAsync(PROBE_EVERY_MS));
    stop();
    expect(invoke).toHaveBeenCalledTimes(3);
    expect(document.querySelector('.update-pill')).toBeNull();
    expect(invoke.mock.calls.every(([command]) => command === 'update_check')).toBe(true);
  });

  it('never runs outside the host', async () => {
    const stop = startUpdateProbes();
    await act(() => vi.advanceTimersByTimeAsync(PROBE_EVERY_MS * 2));
    stop();
    expect(useUpdaterStore.getState().availableVersion).toBeNull();
  });
});

describe('installing an update', () => {
  const update = { version: '0.2.57', currentVersion: '0.2.56', date: null, body: null };

  it('outside the host says so and does nothing else', async () => {
    render(<UpdateCheckButton />);
    fireEvent.click(screen.getByRole('button', { name: /Проверить обновления/ }));
    await settle();
    expect(useErrorBanner.getState().text).toBe(
      'Проверка обновлений доступна только в установленном клиенте',
    );
    expect(useUpdaterStore.getState().busy).toBe(false);
  });

  it('reports a failed install with the error and the download page, and keeps the pill', async () => {
    installHost({ update_check: () => update, update_install: () => Promise.reject('нет соединения') });
    useUpdaterStore.setState({ availableVersion: '0.2.57' });
    render(<UpdatePill />);
    fireEvent.click(screen.getByRole('button'));
    expect(useUpdaterStore.getState().busy).toBe(true);
    await settle();
    expect(useErrorBanner.getState().text).toBe(
      'Не удалось обновиться автоматически (нет соединения). ' +
        'Скачайте новую версию вручную: http://service.test/download',
    );
    expect(useUpdaterStore.getState()).toMatchObject({ busy: false, availableVersion: '0.2.57' });
    expect((screen.getByRole('button') as HTMLButtonElement).disabled).toBe(false);
  });

  it('says when there is nothing newer', async () => {
    installHost({ update_check: () => null });
    await act(() => installAvailableUpdate());
    expect(useErrorBanner.getState().text).toBe('У вас установлена последняя версия Velmora');
    expect(useUpdaterStore.getState().busy).toBe(false);
  });

  it('downloads, announces the restart and restarts 1.8 s later', async () => {
    const invoke = installHost({
      update_check: () => update,
      update_install: () => null,
      app_restart: () => null,
    });
    const run = installAvailableUpdate();
    await settle();
    expect(useErrorBanner.getState().text).toBe('Обновление 0.2.57 установлено. Перезапускаю Velmora…');
    expect(invoke.mock.calls.map(([command]) => command)).toEqual(['update_check', 'update_install']);
    await act(() => vi.advanceTimersByTimeAsync(1799));
    expect(invoke).toHaveBeenCalledTimes(2);
    await act(() => vi.advanceTimersByTimeAsync(1));
    await act(() => run);
    expect(invoke.mock.calls.map(([command]) => command)).toEqual([
      'update_check',
      'update_install',
      'app_restart',
    ]);
  });
});

describe("the what's-new window's address", () => {
  it.each([
    ['?version=0.2.56&notes=a%3Bb&theme=dark', { version: '0.2.56', notes: 'a;b', theme: 'dark' }],
    ['', { version: '', notes: '', theme: null }],
  ])('%j reads as %j', (search, params) => {
    expect(whatsNewPageParams(search)).toEqual(params);
  });
});
