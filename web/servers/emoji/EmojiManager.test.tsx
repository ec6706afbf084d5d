import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as api from '../../core/api/ApiClient';
import { ApiError } from '../../core/api/ApiClient';
import type { ServerEmoji } from '../../core/api/records';
import { fuelRecord, resetServerStores, signedInWithServer } from '../testing/fixtures';
import { EmojiManager } from './EmojiManager';

vi.mock('../../core/api/ApiClient', async (original) => ({
  ...(await original<typeof import('../../core/api/ApiClient')>()),
  listServerEmojis: vi.fn(),
  createServerEmoji: vi.fn(),
  deleteServerEmoji: vi.fn(),
  uploadImage: vi.fn(),
}));

const emoji = (id: string): ServerEmoji => ({ id, name: id, image_url: `https://cdn.example/${id}.png` });
const four = ['aa', 'bb', 'cc', 'dd'].map(emoji);

function chooseFile(name: string) {
  const file = new File(['png'], name, { type: 'image/png' });
  fireEvent.change(screen.getByLabelText('Файл эмодзи'), { target: { files: [file] } });
  return file;
}

const nameField = () => screen.getByPlaceholderText('имя') as HTMLInputElement;

beforeEach(() => {
  resetServerStores();
  signedInWithServer('u-owner');
  vi.mocked(api.listServerEmojis).mockResolvedValue([]);
  vi.mocked(api.uploadImage).mockResolvedValue('https://cdn.example/up.png');
  vi.mocked(api.createServerEmoji).mockResolvedValue();
});

afterEach(() => vi.clearAllMocks());

describe('slots', () => {
  it('reads "Слоты заняты" with 4 emoji in 4 slots, and shows the count as full', async () => {
    vi.mocked(api.listServerEmojis).mockResolvedValue(four);
    render(<EmojiManager serverId="s1" fuel={fuelRecord(2, { emoji_slots: 4 })} />);
    const button = await screen.findByRole('button', { name: 'Слоты заняты' });
    expect(button).toHaveProperty('disabled', true);
    expect(document.querySelector('.emoji-manager-count')?.className).toContain('is-full');
    expect(document.querySelector('.emoji-manager-count')?.textContent).toBe('4 / 4');
    expect(screen.getByTitle(':aa:')).toBeTruthy();
  });

  it('is never full without a level record, and shows no count', async () => {
    vi.mocked(api.listServerEmojis).mockResolvedValue(four);
    render(<EmojiManager serverId="s1" fuel={null} />);
    await screen.findByTitle(':dd:');
    expect(screen.getByRole('button', { name: 'Добавить эмодзи' })).toHaveProperty('disabled', false);
    expect(document.querySelector('.emoji-manager-count')).toBeNull();
  });

  it('says so when there are no emoji, and a failed list reads as empty', async () => {
    vi.mocked(api.listServerEmojis).mockRejectedValue(new Error('нет'));
    render(<EmojiManager serverId="s1" fuel={fuelRecord(0)} />);
    await waitFor(() => expect(api.listServerEmojis).toHaveBeenCalledWith('t1', 's1'));
    expect(screen.getByText('Эмодзи пока нет.')).toBeTruthy();
    expect(document.querySelector('.emoji-manager-bar-fill')?.getAttribute('style')).toContain('width: 0%');
  });
});

describe('adding', () => {
  it('suggests the name from the file, uploads, creates, reloads and closes the row', async () => {
    render(<EmojiManager serverId="s1" fuel={fuelRecord(1, { emoji_slots: 2 })} />);
    const file = chooseFile('Party-Parrot.PNG');
    expect(nameField().value).toBe('party_parrot');
    vi.mocked(api.listServerEmojis).mockResolvedValue([emoji('party_parrot')]);
    fireEvent.click(screen.getByRole('button', { name: 'Добавить' }));
    await screen.findByTitle(':party_parrot:');
    expect(api.uploadImage).toHaveBeenCalledWith('t1', file);
    expect(api.createServerEmoji).toHaveBeenCalledWith(
      't1',
      's1',
      'party_parrot',
      'https://cdn.example/up.png',
    );
    expect(screen.queryByPlaceholderText('имя')).toBeNull();
  });

  it('saves a typed "Ok!" as "ok" on Enter without submitting the form around it', async () => {
    const submitted = vi.fn((event: Event) => event.preventDefault());
    render(
      <form onSubmit={(event) => submitted(event.nativeEvent)}>
        <EmojiManager serverId="s1" fuel={null} />
      </form>,
    );
    chooseFile('12345.png');
    expect(nameField().value).toBe('');
    fireEvent.change(nameField(), { target: { value: 'Ok!' } });
    fireEvent.keyDown(nameField(), { key: 'Enter' });
    await waitFor(() =>
      expect(api.createServerEmoji).toHaveBeenCalledWith('t1', 's1', 'ok', expect.any(String)),
    );
    expect(submitted).not.toHaveBeenCalled();
  });

  it('refuses a lone "!" with the name rule and sends nothing', () => {
    render(<EmojiManager serverId="s1" fuel={null} />);
    chooseFile('pic.png');
    fireEvent.change(nameField(), { target: { value: '!' } });
    fireEvent.click(screen.getByRole('button', { name: 'Добавить' }));
    expect(screen.getByText('Имя эмодзи: 2–32 символа, латиница, цифры и подчёркивание.')).toBeTruthy();
    expect(api.uploadImage).not.toHaveBeenCalled();
  });

  it.each([
    ['a 422 answer', new ApiError('Лимит', 422), 'Свободных слотов нет — поднимите уровень топлива.'],
    [
      'a message naming the domain rule',
      new Error('Domain Rule violated'),
      'Свободных слотов нет — поднимите уровень топлива.',
    ],
    [
      'another refusal',
      new ApiError('Эмодзи с таким именем уже есть', 409),
      'Эмодзи с таким именем уже есть',
    ],
    ['a refusal without words', new Error(''), 'Не удалось добавить эмодзи'],
  ])('after %s shows the slot rule or the message and keeps the row', async (_name, failure, shown) => {
    vi.mocked(api.createServerEmoji).mockRejectedValue(failure);
    render(<EmojiManager serverId="s1" fuel={null} />);
    chooseFile('cat.png');
    fireEvent.click(screen.getByRole('button', { name: 'Добавить' }));
    await screen.findByText(shown);
    expect(nameField().value).toBe('cat');
  });

  it('shows "Загрузка…" while working', async () => {
    let finish: (url: string) => void = () => undefined;
    vi.mocked(api.uploadImage).mockReturnValue(new Promise((resolve) => (finish = resolve)));
    render(<EmojiManager serverId="s1" fuel={null} />);
    chooseFile('cat.png');
    fireEvent.click(screen.getByRole('button', { name: 'Добавить' }));
    expect(screen.getByRole('button', { name: 'Загрузка…' })).toHaveProperty('disabled', true);
    await act(async () => finish('https://cdn.example/cat.png'));
    await waitFor(() => expect(screen.queryByPlaceholderText('имя')).toBeNull());
  });
});

describe('deleting', () => {
  it('deletes and reloads; a refusal says so', async () => {
    vi.mocked(api.listServerEmojis)
      .mockResolvedValueOnce([emoji('aa'), emoji('bb')])
      .mockResolvedValue([emoji('bb')]);
    vi.mocked(api.deleteServerEmoji).mockResolvedValueOnce().mockRejectedValueOnce(new Error(''));
    render(<EmojiManager serverId="s1" fuel={null} />);
    await screen.findByTitle(':aa:');
    fireEvent.click(screen.getAllByRole('button', { name: 'Удалить' })[0]!);
    await waitFor(() => expect(screen.queryByTitle(':aa:')).toBeNull());
    expect(api.deleteServerEmoji).toHaveBeenCalledWith('t1', 's1', 'aa');
    fireEvent.click(screen.getByRole('button', { name: 'Удалить' }));
    await screen.findByText('Не удалось удалить');
    expect(screen.getByTitle(':bb:')).toBeTruthy();
  });
});
