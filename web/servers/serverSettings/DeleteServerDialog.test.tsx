import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { beforeEach, expect, it, vi } from 'vitest';
import * as api from '../../core/api/ApiClient';
import { useClientStore } from '../../core/store/ClientStore';
import { useServerStore } from '../serverStore';
import {
  channelRecord,
  memberRecord,
  resetServerStores,
  serverRecord,
  signedInWithServer,
} from '../testing/fixtures';
import { DeleteServerDialog } from './DeleteServerDialog';

vi.mock('../../core/api/ApiClient', () => ({ deleteServer: vi.fn() }));

const doomed = serverRecord('s1', { name: 'Мой Сервер' });

beforeEach(() => {
  resetServerStores();
  signedInWithServer('u-owner', doomed);
  useClientStore.setState({
    servers: [doomed, serverRecord('s2')],
    channels: [channelRecord('c1', 's1')],
    activeChannelId: 'c1',
  });
  useServerStore.setState({ members: [memberRecord('u-owner')], loadedServerId: 's1' });
});

function renderDialog() {
  const onClose = vi.fn();
  render(<DeleteServerDialog server={doomed} onClose={onClose} />);
  const type = (text: string) =>
    fireEvent.change(screen.getByLabelText('Название сервера'), { target: { value: text } });
  const button = () => screen.getByRole('button', { name: 'Удалить сервер' }) as HTMLButtonElement;
  return { onClose, type, button };
}

it.each([
  ['Мой Сервер ', true],
  [' Мой Сервер', true],
  ['мой сервер', true],
  ['Мой', true],
  ['Мой Сервер', false],
])('with %j typed the button is disabled: %s', (typed, disabled) => {
  const { type, button } = renderDialog();
  type(typed);
  expect(button().disabled).toBe(disabled);
});

it('deletes, empties the server lists and makes the first remaining server active', async () => {
  vi.mocked(api.deleteServer).mockResolvedValue(undefined);
  const { type, button, onClose } = renderDialog();
  type('Мой Сервер');
  fireEvent.click(button());
  await waitFor(() => expect(onClose).toHaveBeenCalled());
  expect(api.deleteServer).toHaveBeenCalledWith('t1', 's1');
  const state = useClientStore.getState();
  expect(state.servers.map((server) => server.id)).toEqual(['s2']);
  expect([state.activeServerId, state.activeChannelId, state.channels]).toEqual(['s2', null, []]);
  expect(useServerStore.getState()).toMatchObject({ members: [], roles: [], loadedServerId: null });
});

it('shows the failure in the dialog and keeps the server', async () => {
  vi.mocked(api.deleteServer).mockRejectedValue(new Error(''));
  const { type, button, onClose } = renderDialog();
  type('Мой Сервер');
  fireEvent.click(button());
  expect(await screen.findByText('Не удалось удалить сервер')).toBeTruthy();
  expect(onClose).not.toHaveBeenCalled();
  expect(useClientStore.getState().servers).toHaveLength(2);
});
