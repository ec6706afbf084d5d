export type ImageKind = 'avatar' | 'icon' | 'banner' | 'cover';
export type PreviewShape = 'circle' | 'square' | 'wide';

export interface ImageKindRules {
  maxBytes: number;
  weightText: string;
  recommendedSize: string;
  shape: PreviewShape;
}

const MEGABYTE = 1024 * 1024;

export const IMAGE_KINDS: Record<ImageKind, ImageKindRules> = {
  avatar: { maxBytes: 4 * MEGABYTE, weightText: 'до 4 МБ', recommendedSize: '256×256', shape: 'circle' },
  icon: { maxBytes: 4 * MEGABYTE, weightText: 'до 4 МБ', recommendedSize: '512×512', shape: 'square' },
  banner: { maxBytes: 6 * MEGABYTE, weightText: 'до 6 МБ', recommendedSize: '960×540', shape: 'wide' },
  cover: { maxBytes: 8 * MEGABYTE, weightText: 'до 8 МБ', recommendedSize: '1920×480', shape: 'wide' },
};

export const IMAGE_FORMATS_TEXT = 'PNG, JPEG, WEBP, GIF';
export const IMAGE_ACCEPT = 'image/png,image/jpeg,image/webp,image/gif';

export function imageHint(kind: ImageKind): string {
  const rules = IMAGE_KINDS[kind];
  return `Рекомендуем ${rules.recommendedSize}, ${rules.weightText}. ${IMAGE_FORMATS_TEXT}.`;
}

/** The refusal text for a chosen file, or null when it may be uploaded. */
export function imageFileRefusal(file: { type: string; size: number }, kind: ImageKind): string | null {
  if (!file.type.startsWith('image/')) return `Только изображения (${IMAGE_FORMATS_TEXT})`;
  const rules = IMAGE_KINDS[kind];
  if (file.size > rules.maxBytes) return `Файл слишком большой — максимум ${rules.weightText}`;
  return null;
}
