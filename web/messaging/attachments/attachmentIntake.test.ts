import { waitFor } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError, SESSION_EXPIRED_MESSAGE, uploadImage } from '../../core/api/ApiClient';
import { useClientStore } from '../../core/store/ClientStore';
import { signedInInChannel } from '../testing/fixtures';
import { addFiles } from './attachmentIntake';
import { usePendingAttachmentsStore } from './pendingAttachmentsStore';

vi.mock('../../core/api/ApiClient', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../core/api/ApiClient')>()),
  uploadImage: vi.fn(),
}));

const files = (prefix: string, count: number) =>
  Array.from(
    { length: count },
    (_, index) => new File(['x'], `${prefix}${index}.txt`, { type: 'text/plain' }),
  );

const trayNames = () => usePendingAttachmentsStore.getState().pending.map((entry) => entry.name);

beforeEach(() => {
  vi.clearAllMocks();
  signedInInChannel();
  vi.mocked(uploadImage).mockResolvedValue('https://cdn.test/f');
});

describe('attachment intake', () => {
  it.each([
    [0, 12, 10, 10],
    [8, 5, 10, 2],
  ])(
    'with %d in the tray, %d dropped leave %d, of which the first %d new',
    (before, dropped, total, fresh) => {
      usePendingAttachmentsStore.setState({ pending: [] });
      addFiles(files('old', before));
      vi.mocked(uploadImage).mockClear();
      addFiles(files('new', dropped));
      expect(trayNames()).toEqual([
        ...files('old', before).map((file) => file.name),
        ...files('new', fresh).map((file) => file.name),
      ]);
      expect(trayNames()).toHaveLength(total);
    },
  );

  it.each([
    [0, 12, 10],
    [7, 5, 3],
    [10, 2, 0],
  ])(
    'with %d in the tray, %d offered get previews and uploads for only the %d taken',
    (held, offered, taken) => {
      usePendingAttachmentsStore.setState({ pending: [] });
      addFiles(files('old', held));
      vi.mocked(uploadImage).mockClear();
      const previews = vi.spyOn(URL, 'createObjectURL').mockReturnValue('blob:preview');
      addFiles(files('new', offered));
      expect(previews).toHaveBeenCalledTimes(taken);
      expect(uploadImage).toHaveBeenCalledTimes(taken);
    },
  );

  it('uploads each file at once into the active server and keeps each failure on its own chip', async () => {
    vi.mocked(uploadImage)
      .mockResolvedValueOnce('https://cdn.test/a')
      .mockRejectedValueOnce(new ApiError('Файл больше 8 МБ', 400))
      .mockRejectedValueOnce(new Error(''));
    addFiles(files('f', 3));
    expect(vi.mocked(uploadImage).mock.calls.map(([token, , server]) => [token, server])).toEqual([
      ['t1', 's1'],
      ['t1', 's1'],
      ['t1', 's1'],
    ]);
    await waitFor(() =>
      expect(
        usePendingAttachmentsStore
          .getState()
          .pending.map(({ uploadedUrl, uploadError }) => [uploadedUrl, uploadError]),
      ).toEqual([
        ['https://cdn.test/a', null],
        [null, 'Файл больше 8 МБ'],
        [null, 'не удалось загрузить'],
      ]),
    );
  });

  it('fills the tray while signed out, each file failed with the signed-out text', () => {
    useClientStore.setState({ session: null });
    addFiles(files('f', 2));
    expect(trayNames()).toEqual(['f0.txt', 'f1.txt']);
    expect(uploadImage).not.toHaveBeenCalled();
    const errors = usePendingAttachmentsStore.getState().pending.map((entry) => entry.uploadError);
    expect(errors).toEqual([SESSION_EXPIRED_MESSAGE, SESSION_EXPIRED_MESSAGE]);
  });
});
