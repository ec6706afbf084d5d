// The one link a message's card points at. Nothing is fetched from the linked site.

const IMAGE_MARKUP = /!\[[^\]]*\]\([^)\s]*\)/g;
const BARE_URL = /https?:\/\/[^\s<>()]+/i;
const TRAILING_PUNCTUATION = /[.,!?;:]+$/;

/** The first bare web address of the content once image markup is taken out, or null. */
export function previewUrl(content: string): URL | null {
  const found = BARE_URL.exec(content.replace(IMAGE_MARKUP, ''));
  if (!found) return null;
  try {
    return new URL(found[0].replace(TRAILING_PUNCTUATION, ''));
  } catch {
    return null;
  }
}

/** The card's second line: the path, or the whole address when there is none. */
export const previewDetail = (url: URL): string => (url.pathname === '/' ? url.href : url.pathname);
