import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { beforeEach, expect, it, vi } from 'vitest';
import * as api from '../../core/api/ApiClient';
import type { Cosmetic } from '../../core/api/records';
import { useClientStore } from '../../core/store/ClientStore';
import { fuelRecord, resetServerStores, serverRecord, signedInWithServer } from '../testing/fixtures';
import { ServerProfileDialog } from './ServerProfileDialog';

vi.mock('../../core/api/ApiClient', () => ({
  serverFuel: vi.fn(),
  cosmetics: vi.fn(),
  updateServer: vi.fn(),
  uploadImage: vi.fn(),
  listServerEmojis: vi.fn(() => Promise.resolve([])),
}));

const server = serverRecord('s1', { name: 'Клуб', slug: 'club', tag: '' });
const cosmetic = (id: string, kind: Cosmetic['kind'], owned = true): Cosmetic => ({
  id,
  kind,
  name: id,
  image_url: `http://service.test/${id}.png`,
  price_rub: 0,
  owned,
  lumeo_only: false,
  featured: false,
});

beforeEach(() => {
  resetServerStores();
  signedInWithServer('u-owner', server);
  vi.mocked(api.serverFuel).mockResolvedValue(
    fuelRecord(4, { animated_icon_unlocked: true, tag_unlocked: true }),
  );
  vi.mocked(api.cosmetics).mockResolvedValue([
    cosmetic('star', 'server_icon'),
    cosmetic('not-mine', 'server_icon', false),
    cosmetic('frame', 'frame'),
  ]);
});

function renderDialog(isOwner = true) {
  const onClose = vi.fn();
  const onDelete = vi.fn();
  render(<ServerProfileDialog server={server} isOwner={isOwner} onClose={onClose} onDelete={onDelete} />);
  const field = (label: string) => screen.getByLabelText(label) as HTMLInputElement;
  const type = (label: string, text: string) => fireEvent.change(field(label), { target: { value: text } });
  return { onClose, onDelete, field, type };
}

it('refuses a bad ID in the dialog and sends nothing', async () => {
  const { type } = renderDialog();
  type('ID сервера', 'a.b.c');
  fireEvent.click(screen.getByRole('button', { name: 'Сохранить' }));
  expect(
    await screen.findByText('ID сервера: 3–32 символа, латинские буквы, цифры, дефис или подчёркивание'),
  ).toBeTruthy();
  expect(api.updateServer).not.toHaveBeenCalled();
});

it('saves every field, replaces the stored server and closes', async () => {
  const saved = { ...server, name: 'Новый клуб', slug: 'my-server', tag: 'VLM' };
  vi.mocked(api.updateServer).mockResolvedValue(saved);
  const { type, onClose, field } = renderDialog();
  await screen.findByLabelText('Тег сервера');
  type('Название сервера', ' Новый клуб ');
  type('ID сервера', ' My-Server ');
  type('Тег сервера', 'vlm');
  expect(field('Тег сервера').value).toBe('VLM');
  expect(screen.getByText('my-server').tagName).toBe('B');
  fireEvent.click(screen.getByRole('button', { name: 'Сохранить' }));
  await waitFor(() => expect(onClose).toHaveBeenCalled());
  expect(api.updateServer).toHaveBeenCalledWith(
    't1',
    's1',
    expect.objectContaining({ name: 'Новый клуб', slug: 'my-server', tag: 'VLM', discoverable: false }),
  );
  expect(useClientStore.getState().servers).toEqual([saved]);
});

it('keeps the dialog open with the fallback text when saving fails without a message', async () => {
  vi.mocked(api.updateServer).mockRejectedValue(new Error(''));
  const { onClose } = renderDialog();
  fireEvent.click(screen.getByRole('button', { name: 'Сохранить' }));
  expect(await screen.findByText('Не удалось сохранить сервер')).toBeTruthy();
  expect(onClose).not.toHaveBeenCalled();
});

it('cannot be sent while the trimmed name is empty', () => {
  const { type } = renderDialog();
  type('Название сервера', '   ');
  expect((screen.getByRole('button', { name: 'Сохранить' }) as HTMLButtonElement).disabled).toBe(true);
});

it('offers only the owned ready-made server icons and puts a picked one into the field', async () => {
  renderDialog();
  fireEvent.click(await screen.findByRole('button', { name: 'star' }));
  expect(screen.queryByRole('button', { name: 'not-mine' })).toBeNull();
  expect(screen.getByRole('button', { name: 'Заменить' })).toBeTruthy();
});

it('shows the catalogue section only while the checkbox is on', () => {
  renderDialog();
  expect(screen.queryByLabelText('Раздел каталога')).toBeNull();
  fireEvent.click(screen.getByLabelText('Показывать сервер в каталоге'));
  expect(screen.getByLabelText('Раздел каталога')).toBeTruthy();
});

it.each([
  [true, 1],
  [false, 0],
])('shows "Удалить сервер" to the owner only (owner: %s)', (isOwner, count) => {
  renderDialog(isOwner);
  expect(screen.queryAllByRole('button', { name: 'Удалить сервер' })).toHaveLength(count);
});

it('leaves the tag fields out when the level cannot be read', async () => {
  vi.mocked(api.serverFuel).mockRejectedValue(new Error('нет'));
  renderDialog();
  await waitFor(() => expect(api.cosmetics).toHaveBeenCalled());
  expect(screen.queryByLabelText('Тег сервера')).toBeNull();
  expect(screen.getByText('Анимированный (GIF) значок открывается с 3 уровня топлива.')).toBeTruthy();
});

it('explains both level locks to a server below level 4 without a tag', async () => {
  vi.mocked(api.serverFuel).mockResolvedValue(fuelRecord(2));
  renderDialog();
  expect(
    await screen.findByText(
      'Тег сервера открывается с 4 уровня топлива (сейчас 2). Тег — короткая метка, которую участники носят в профиле.',
    ),
  ).toBeTruthy();
  expect(screen.getByText('Значок к тегу открывается с 5 уровня топлива (сейчас 2).')).toBeTruthy();
  expect(
    screen.getByText('Анимированный (GIF) значок открывается с 3 уровня топлива (сейчас 2).'),
  ).toBeTruthy();
  expect(screen.queryByLabelText('Тег сервера')).toBeNull();
});
