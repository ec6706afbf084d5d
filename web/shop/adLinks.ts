/**
 * An advertisement's address as a link target, or null when it is not a web page: the service only
 * relays what advertisers entered, and any other scheme (such as script) must not reach the page.
 */
export function webLink(url: string | null | undefined): string | null {
  if (!url) return null;
  try {
    const { protocol } = new URL(url);
    return protocol === 'https:' || protocol === 'http:' ? url : null;
  } catch {
    return null;
  }
}

/** An image address as a CSS background, quoted so no address can end the value early. */
export function cssImage(url: string): string {
  return `url(${JSON.stringify(url)})`;
}
