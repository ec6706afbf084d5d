import { chmodSync, existsSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { HOST_BINARY, type HostUnderTest, startHost } from '../support/host.js';
import { invokeFromPage, recordedEvents, recordEvents, waitUntil } from './desktop.js';
import { copyProgram } from './updateRelease.js';

// The host finds its capture child next to its own executable, so it runs from a copy that has a
// stand-in child beside it: one that records its input and environment and reports a failed
// capture once it is asked for a new height.
const { dir: programDir, program } = copyProgram(HOST_BINARY, 'velmora-program-');
const childInput = join(programDir, 'child-input.txt');
const childEnvironment = join(programDir, 'child-env.txt');
let host: HostUnderTest;

beforeAll(async () => {
  const child = join(programDir, 'velmora-screenshare');
  writeFileSync(
    child,
    `#!/bin/sh
env > '${childEnvironment}.part' && mv '${childEnvironment}.part' '${childEnvironment}'
echo "захват запущен"
while IFS= read -r line; do
  printf '%s\\n' "$line" >> '${childInput}'
  case "$line" in
    height*) echo "  [wgc] захват остановлен: GDI  " ;;
    stop) exit 0 ;;
  esac
done
`,
  );
  chmodSync(child, 0o755);
  host = await startHost([], { binary: program });
  await host.page.waitFor<boolean>('return window.__velmoraHost !== undefined');
});

afterAll(async () => {
  await host?.stop();
  rmSync(programDir, { recursive: true, force: true });
});

const call = (command: string, args: unknown = {}) => invokeFromPage(host.page, command, args);

const shareArgs = {
  url: 'wss://media.example/rtc',
  token: 'room-token',
  kind: 'screen',
  id: 1,
  height: 0,
  maxHeight: 1080,
  fps: 30,
  audio: false,
};

it('starts the capture child, passes it commands and reports its failed capture', async () => {
  await recordEvents(host.page, ['velmora://screenshare-failed']);
  expect(await call('start_native_screen_share', shareArgs)).toEqual({ value: null });
  await waitUntil(async () => existsSync(childEnvironment), 5_000, 'the child to start');
  expect(readFileSync(childEnvironment, 'utf8')).toMatch(/^VELMORA_MAX_HEIGHT=1080$/m);

  expect(await call('set_native_screen_height', { height: 720 })).toEqual({ value: null });
  await waitUntil(async () => (await recordedEvents(host.page)).length > 0, 5_000, 'the failure event');
  expect((await recordedEvents(host.page)).map(({ event, payload }) => ({ event, payload }))).toEqual([
    { event: 'velmora://screenshare-failed', payload: '[wgc] захват остановлен: GDI' },
  ]);

  expect(await call('stop_native_screen_share')).toEqual({ value: null });
  const log = join(host.homeDir, 'data/ru.velmora.desktop/logs/screenshare.log');
  await waitUntil(
    async () => existsSync(log) && readFileSync(log, 'utf8').includes('процесс завершился'),
    5_000,
    'the child to end',
  );
  expect(readFileSync(childInput, 'utf8')).toBe('height 720\nstop\n');
  expect(readFileSync(log, 'utf8')).toBe(
    'захват запущен\n  [wgc] захват остановлен: GDI  \nпроцесс завершился, код: Some(0)\n',
  );
});

it('answers null to a stop and a height change without a child', async () => {
  expect(await call('stop_native_screen_share')).toEqual({ value: null });
  expect(await call('set_native_screen_height', { height: 480 })).toEqual({ value: null });
});

it('refuses updates while the build has no signature key', async () => {
  const refusal = {
    error: 'в этой сборке не задан ключ подписи обновлений — автоматическое обновление отключено',
  };
  expect(await call('update_check')).toEqual(refusal);
  expect(await call('update_install')).toEqual({
    error: 'обновление не найдено: сначала проверьте наличие обновлений',
  });
});
