// Custom emoji names are what people type between colons, so they keep to the characters the
// service accepts: lower-case latin letters, digits and "_", 2 to 32 of them.

export const EMOJI_NAME_MAX_LENGTH = 32;
export const EMOJI_NAME_MIN_LENGTH = 2;
export const EMOJI_NAME_RULE = 'Имя эмодзи: 2–32 символа, латиница, цифры и подчёркивание.';

export function normaliseEmojiName(text: string): string {
  return text
    .toLowerCase()
    .replace(/[^a-z0-9_]+/g, '_')
    .replace(/^_+|_+$/g, '')
    .slice(0, EMOJI_NAME_MAX_LENGTH);
}

/** Whether a normalised name is long enough to be saved. */
export function isValidEmojiName(name: string): boolean {
  return name.length >= EMOJI_NAME_MIN_LENGTH;
}

// Cameras, chat programs and hashing uploaders name files by numbers or digests: no name at all
// is a better start than one of those.
const MACHINE_NAME = /^(?:[0-9]+|[0-9a-f]{16,})$/;

/** A name proposed from the chosen file's name, or "" when it would say nothing. */
export function suggestEmojiName(fileName: string): string {
  const dot = fileName.lastIndexOf('.');
  const name = normaliseEmojiName(dot >= 0 ? fileName.slice(0, dot) : fileName);
  return MACHINE_NAME.test(name) ? '' : name;
}
