import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { useState } from 'react';
import { beforeEach, expect, it, vi } from 'vitest';
import * as api from '../../core/api/ApiClient';
import { resetServerStores, signedInWithServer } from '../testing/fixtures';
import { ImageUploadField } from './ImageUploadField';

vi.mock('../../core/api/ApiClient', () => ({ uploadImage: vi.fn() }));

function Harness({ initial = '' }: { initial?: string }) {
  const [value, setValue] = useState(initial);
  return <ImageUploadField label="Иконка сервера" kind="icon" value={value} onChange={setValue} />;
}

function fileInput(): HTMLInputElement {
  return document.querySelector('input[type=file]') as HTMLInputElement;
}

function choose(file: File) {
  const input = fileInput();
  Object.defineProperty(input, 'files', { value: [file], configurable: true });
  fireEvent.change(input);
}

const sized = (bytes: number, type: string) => new File([new Uint8Array(bytes)], 'picture', { type });

beforeEach(() => {
  resetServerStores();
  signedInWithServer('u-owner');
});

it.each([
  ['a file that is not an image', sized(10, 'text/plain'), 'Только изображения (PNG, JPEG, WEBP, GIF)'],
  ['an icon over 4 MB', sized(4 * 1024 * 1024 + 1, 'image/png'), 'Файл слишком большой — максимум до 4 МБ'],
])('refuses %s without uploading', async (_case, file, text) => {
  render(<Harness />);
  choose(file);
  expect(await screen.findByText(text)).toBeTruthy();
  expect(api.uploadImage).not.toHaveBeenCalled();
});

it('uploads, shows "Загрузка…" meanwhile, then offers "Заменить" and "Убрать"', async () => {
  let finish!: (url: string) => void;
  vi.mocked(api.uploadImage).mockImplementation(() => new Promise((done) => (finish = done)));
  render(<Harness />);
  expect(screen.getByRole('button', { name: 'Загрузить' })).toBeTruthy();
  const file = sized(100, 'image/png');
  choose(file);
  expect(screen.getByRole('button', { name: 'Загрузка…' })).toBeTruthy();
  expect(api.uploadImage).toHaveBeenCalledWith('t1', file);
  expect(fileInput().value).toBe('');
  finish('http://service.test/uploads/x.png');
  await waitFor(() => expect(screen.getByRole('button', { name: 'Заменить' })).toBeTruthy());
  expect(document.querySelector('.image-upload-preview img')?.getAttribute('src')).toBe(
    'http://service.test/uploads/x.png',
  );
  fireEvent.click(screen.getByRole('button', { name: 'Убрать' }));
  expect(screen.getByRole('button', { name: 'Загрузить' })).toBeTruthy();
  expect(screen.queryByRole('button', { name: 'Убрать' })).toBeNull();
});

it('shows the upload failure under the field and keeps the old value', async () => {
  vi.mocked(api.uploadImage).mockRejectedValue(new Error(''));
  render(<Harness initial="http://service.test/old.png" />);
  choose(sized(100, 'image/gif'));
  expect(await screen.findByText('Не удалось загрузить изображение')).toBeTruthy();
  expect(document.querySelector('.image-upload-preview img')?.getAttribute('src')).toBe(
    'http://service.test/old.png',
  );
});

it('shows the kind hint and accepts only the four image types', () => {
  render(<Harness />);
  expect(screen.getByText('Рекомендуем 512×512, до 4 МБ. PNG, JPEG, WEBP, GIF.')).toBeTruthy();
  expect(fileInput().accept).toBe('image/png,image/jpeg,image/webp,image/gif');
});
