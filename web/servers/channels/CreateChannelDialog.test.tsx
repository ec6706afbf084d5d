import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { HttpResponse } from 'msw';
import { beforeEach, expect, it } from 'vitest';
import { fakeService } from '../../core/api/fakeService';
import { useServerStore } from '../serverStore';
import { channelRecord, resetServerStores, roleRecord, signedInWithServer } from '../testing/fixtures';
import { ChannelDialogs } from './ChannelDialogs';
import { openChannelDialog, useChannelPanelStore } from './channelPanelStore';

const service = fakeService();
const everyone = roleRecord('everyone', 0, { name: '@everyone' });

beforeEach(() => {
  resetServerStores();
  signedInWithServer('u-owner');
});

it('offers no private option on a server with only @everyone', () => {
  useServerStore.setState({ roles: [everyone] });
  openChannelDialog({ kind: 'create', channelType: 'voice' });
  render(<ChannelDialogs />);
  expect(screen.getByRole('dialog', { name: 'Голосовой канал' })).toBeTruthy();
  expect(screen.getByRole('checkbox', { name: 'Приватный канал для одной роли' })).toHaveProperty(
    'disabled',
    true,
  );
  expect(screen.getByText('На сервере нет ролей для приватного канала.')).toBeTruthy();
});

it('restricts the channel to the chosen role, and keeps a refusal in the dialog', async () => {
  useServerStore.setState({
    roles: [everyone, roleRecord('r1', 2, { name: 'Свои' }), roleRecord('r2', 1, { name: 'Гости' })],
  });
  service.answer(() => HttpResponse.json({ error: { message: 'Такое имя занято' } }, { status: 400 }));
  openChannelDialog({ kind: 'create', channelType: 'text' });
  render(<ChannelDialogs />);
  const create = screen.getByRole('button', { name: 'Создать' });
  expect(create).toHaveProperty('disabled', true);
  fireEvent.change(screen.getByLabelText('Название'), { target: { value: 'штаб' } });
  fireEvent.click(screen.getByRole('checkbox', { name: 'Приватный канал для одной роли' }));
  expect(screen.getByLabelText<HTMLSelectElement>('Роль с доступом').value).toBe('r1');
  fireEvent.change(screen.getByLabelText('Роль с доступом'), { target: { value: 'r2' } });
  fireEvent.click(create);
  expect(await screen.findByText('Такое имя занято')).toBeTruthy();
  expect(JSON.parse(service.requests[0]!.body)).toEqual({
    name: 'штаб',
    channel_type: 'text',
    allowed_role_ids: ['r2'],
  });

  service.answer(() => HttpResponse.json(channelRecord('new', 's1', { name: 'штаб' })));
  fireEvent.click(create);
  await waitFor(() => expect(useChannelPanelStore.getState().dialog).toBeNull());
});
