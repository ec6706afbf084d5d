import { createServer, type Socket } from 'node:net';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { browserPerFile } from '../support/chromium.js';
import { callService, openChannelAs, registerPerson } from '../support/people.js';
import { MEDIA_PORT } from '../support/service.js';

// Chromium's stand-in camera and microphone, granted without a prompt, and a media server that
// takes the connection and never says a word: the join stays connecting for as long as the test
// wants, which is where a person meets a media server that is down.
const browser = browserPerFile(['--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream']);

const sockets = new Set<Socket>();
const silentMediaServer = createServer((socket) => {
  sockets.add(socket);
  socket.on('close', () => sockets.delete(socket));
});
beforeAll(
  () => new Promise<void>((listening) => silentMediaServer.listen(MEDIA_PORT, '127.0.0.1', listening)),
);
afterAll(() => {
  for (const socket of sockets) socket.destroy();
  return new Promise<void>((closed) => silentMediaServer.close(() => closed()));
});

interface DeviceLog {
  /** Device requests not answered yet: a camera still opening counts as on. */
  opening: number;
  /** Every track the page got from its devices: its kind and whether it still runs. */
  tracks: { kind: string; readyState: string }[];
  /** Every track handed to a peer connection: its kind and whether it was enabled then. */
  sent: { kind: string; enabled: boolean }[];
}

/** Records each device track the page opens and each track it sends, before the page's own code runs. */
async function watchDevices(page: Page): Promise<void> {
  await page.addInitScript(() => {
    const opened: MediaStreamTrack[] = [];
    let opening = 0;
    const sent: { kind: string; enabled: boolean }[] = [];
    const devices = navigator.mediaDevices;
    const getUserMedia = devices.getUserMedia.bind(devices);
    devices.getUserMedia = async (constraints) => {
      opening += 1;
      try {
        const stream = await getUserMedia(constraints);
        opened.push(...stream.getTracks());
        return stream;
      } finally {
        opening -= 1;
      }
    };
    const peer = RTCPeerConnection.prototype;
    const addTrack = peer.addTrack;
    peer.addTrack = function (track, ...streams) {
      sent.push({ kind: track.kind, enabled: track.enabled });
      return addTrack.call(this, track, ...streams);
    };
    const addTransceiver = peer.addTransceiver;
    peer.addTransceiver = function (trackOrKind, init) {
      if (typeof trackOrKind !== 'string')
        sent.push({ kind: trackOrKind.kind, enabled: trackOrKind.enabled });
      return addTransceiver.call(this, trackOrKind, init);
    };
    Object.assign(window, {
      deviceLog: (): DeviceLog => ({
        opening,
        tracks: opened.map((track) => ({ kind: track.kind, readyState: track.readyState })),
        sent,
      }),
    });
  });
}

function deviceLog(page: Page): Promise<DeviceLog> {
  return page.evaluate(() => (window as unknown as { deviceLog(): DeviceLog }).deviceLog());
}

it('pressing mute and the camera while the join still connects, then leaving, leaves no device on', async () => {
  const person = await registerPerson('voicejoin');
  const server = await callService<{ id: string }>('/servers', {
    token: person.token,
    body: { name: 'Штаб' },
  });
  const channel = await callService<{ id: string }>(`/servers/${server.id}/channels`, {
    token: person.token,
    body: { name: 'Голосовая', channel_type: 'voice' },
  });
  const page = await openChannelAs(
    browser,
    person,
    { serverId: server.id, channelId: channel.id },
    watchDevices,
  );

  await page.locator('.voice-join-pill', { hasText: 'Войти в голос' }).click();
  const bar = page.getByRole('region', { name: 'Голосовой штаб' });
  await bar.locator('.voice-bar-status', { hasText: 'Подключаюсь…' }).waitFor({ timeout: 15_000 });
  // The room is connecting once its connection reaches the media server.
  await expect.poll(() => sockets.size, { timeout: 15_000 }).toBeGreaterThan(0);
  await bar.getByRole('button', { name: 'Выключить микрофон' }).click();
  await bar.getByRole('button', { name: 'Включить камеру' }).click();
  await page.getByText('Дождитесь подключения к голосовому каналу').waitFor();
  await bar.getByRole('button', { name: 'Включить микрофон' }).waitFor();
  // Still connecting: the silent server has not let the join through.
  expect(await bar.locator('.voice-bar-status').textContent()).toBe('Подключаюсь…');

  await bar.getByRole('button', { name: 'Завершить' }).click();
  const deviceStillOn = async () => {
    const { opening, tracks } = await deviceLog(page);
    return opening > 0 || tracks.some((track) => track.readyState !== 'ended');
  };
  await expect.poll(deviceStillOn, { timeout: 500, interval: 50 }).toBe(false);
  await bar.waitFor({ state: 'detached' });
  const { sent } = await deviceLog(page);
  expect(sent.filter((track) => track.kind === 'audio' && track.enabled)).toEqual([]);
});
