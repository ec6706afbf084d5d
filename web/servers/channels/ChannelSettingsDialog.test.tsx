import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { HttpResponse } from 'msw';
import { beforeEach, describe, expect, it } from 'vitest';
import type { Channel } from '../../core/api/records';
import { fakeService } from '../../core/api/fakeService';
import { useClientStore } from '../../core/store/ClientStore';
import { useServerStore } from '../serverStore';
import { channelRecord, resetServerStores, roleRecord, signedInWithServer } from '../testing/fixtures';
import { ChannelDialogs } from './ChannelDialogs';
import { openChannelDialog, useChannelPanelStore } from './channelPanelStore';

const service = fakeService();

function openSettings(channel: Channel) {
  useClientStore.setState({ channels: [channel, channelRecord('other', 's1')], activeChannelId: channel.id });
  openChannelDialog({ kind: 'settings', channel });
  render(<ChannelDialogs />);
}

beforeEach(() => {
  resetServerStores();
  signedInWithServer('u-owner');
  useServerStore.setState({
    roles: [roleRecord('everyone', 0, { name: '@everyone' }), roleRecord('r1', 1, { name: 'Свои' })],
  });
});

it('closes without a request when nothing changed', async () => {
  openSettings(channelRecord('c1', 's1', { name: 'общий' }));
  fireEvent.click(screen.getByRole('button', { name: 'Сохранить' }));
  await waitFor(() => expect(useChannelPanelStore.getState().dialog).toBeNull());
  expect(service.requests).toHaveLength(0);
});

it('saves the changed fields and puts the answer into the list', async () => {
  const channel = channelRecord('c1', 's1', { name: 'общий', allowed_role_ids: ['r1'] });
  service.answer(() => HttpResponse.json({ ...channel, name: 'новости', allowed_role_ids: [] }));
  openSettings(channel);
  fireEvent.change(screen.getByLabelText('Название канала'), { target: { value: ' новости ' } });
  fireEvent.click(screen.getByRole('checkbox', { name: 'Свои' }));
  expect(screen.getByText('Не выбрано ни одной роли — канал останется публичным.')).toBeTruthy();
  fireEvent.click(screen.getByRole('button', { name: 'Сохранить' }));
  await waitFor(() => expect(useChannelPanelStore.getState().dialog).toBeNull());
  expect(JSON.parse(service.requests[0]!.body)).toEqual({ name: 'новости', allowed_role_ids: [] });
  expect(useClientStore.getState().channels[0]?.name).toBe('новости');
});

it('deletes on the second click and shows the failure in the dialog', async () => {
  service.answer(() => HttpResponse.json({ error: { message: 'Нет прав' } }, { status: 403 }));
  openSettings(channelRecord('c1', 's1'));
  fireEvent.click(screen.getByRole('button', { name: 'Удалить канал' }));
  expect(service.requests).toHaveLength(0);
  fireEvent.click(screen.getByRole('button', { name: 'Точно удалить?' }));
  expect(await screen.findByText('Нет прав')).toBeTruthy();
  expect(screen.getByRole('button', { name: 'Точно удалить?' })).toHaveProperty('disabled', false);

  service.answer(() => new HttpResponse(null, { status: 204 }));
  fireEvent.click(screen.getByRole('button', { name: 'Точно удалить?' }));
  await waitFor(() => expect(useChannelPanelStore.getState().dialog).toBeNull());
  expect(useClientStore.getState()).toMatchObject({ activeChannelId: 'other' });
});

it('offers no deletion for a rules channel and appends an uploaded picture to its text', async () => {
  service.answer(() => HttpResponse.json({ url: '/uploads/p.png' }));
  openSettings(channelRecord('r', 's1', { name: 'правила', channel_type: 'rules', topic: 'Будьте вежливы' }));
  expect(screen.getByText('Этот канал нельзя удалить')).toBeTruthy();
  const input = document.querySelector<HTMLInputElement>('input[type=file]')!;
  fireEvent.change(input, { target: { files: [new File(['x'], 'p.png', { type: 'image/png' })] } });
  await waitFor(() =>
    expect(screen.getByLabelText<HTMLTextAreaElement>('Текст правил').value).toBe(
      'Будьте вежливы\n\n![](http://service.test/uploads/p.png)\n',
    ),
  );
});

describe('rules picture', () => {
  const rules = channelRecord('r', 's1', { name: 'правила', channel_type: 'rules', topic: 'Будьте вежливы' });
  const pick = () =>
    fireEvent.change(document.querySelector<HTMLInputElement>('input[type=file]')!, {
      target: { files: [new File(['x'], 'p.png', { type: 'image/png' })] },
    });
  const rulesText = () => screen.getByLabelText<HTMLTextAreaElement>('Текст правил');

  it('keeps what was typed while the picture uploaded', async () => {
    let finish!: () => void;
    service.answer(
      () =>
        new Promise((resolve) => {
          finish = () => resolve(HttpResponse.json({ url: '/uploads/p.png' }));
        }),
    );
    openSettings(rules);
    pick();
    expect(screen.getByRole('button', { name: 'Загрузка…' })).toBeTruthy();
    await waitFor(() => expect(service.requests).toHaveLength(1));
    fireEvent.change(rulesText(), { target: { value: 'Будьте вежливы. Не спамьте' } });
    finish();
    await waitFor(() =>
      expect(rulesText().value).toBe(
        'Будьте вежливы. Не спамьте\n\n![](http://service.test/uploads/p.png)\n',
      ),
    );
    expect(screen.getByRole('button', { name: 'Вставить картинку' })).toBeTruthy();
  });

  it('shows a refused upload in the dialog and leaves the text alone', async () => {
    service.answer(() => HttpResponse.json({ error: { message: 'Файл повреждён' } }, { status: 400 }));
    openSettings(rules);
    pick();
    expect(await screen.findByText('Файл повреждён')).toBeTruthy();
    expect(rulesText().value).toBe('Будьте вежливы');
  });
});
