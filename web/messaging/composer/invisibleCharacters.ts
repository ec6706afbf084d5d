// Characters that show nothing but would let an empty-looking message through.
const INVISIBLE = /[\u00AD\u034F\u061C\u180E\u200B-\u200F\u202A-\u202E\u2060-\u206F\uFEFF]/g;

export function stripInvisible(text: string): string {
  return text.replace(INVISIBLE, '').trim();
}

export function hasVisibleCharacters(text: string): boolean {
  return stripInvisible(text) !== '';
}
