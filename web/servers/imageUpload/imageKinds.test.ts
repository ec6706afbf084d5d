import { expect, it } from 'vitest';
import { imageFileRefusal, imageHint } from './imageKinds';

const MB = 1024 * 1024;

it.each([
  [{ type: 'image/png', size: 4 * MB }, 'icon', null],
  [{ type: 'image/png', size: 4 * MB + 1 }, 'icon', 'Файл слишком большой — максимум до 4 МБ'],
  [{ type: 'image/gif', size: 6 * MB }, 'banner', null],
  [{ type: 'image/webp', size: 8 * MB + 1 }, 'cover', 'Файл слишком большой — максимум до 8 МБ'],
  [{ type: 'application/pdf', size: 10 }, 'avatar', 'Только изображения (PNG, JPEG, WEBP, GIF)'],
  [{ type: '', size: 10 }, 'avatar', 'Только изображения (PNG, JPEG, WEBP, GIF)'],
] as const)('%j as %s → %s', (file, kind, expected) => {
  expect(imageFileRefusal(file, kind)).toBe(expected);
});

it('builds the hint from the kind', () => {
  expect(imageHint('banner')).toBe('Рекомендуем 960×540, до 6 МБ. PNG, JPEG, WEBP, GIF.');
});
