// Invite links: how one is written for a code, and how a code is read back from pasted text.

/** base + slug + "/" + code, or base + code for a server without a slug. */
export function inviteLink(inviteBase: string, slug: string, code: string): string {
  return slug ? `${inviteBase}${slug}/${code}` : `${inviteBase}${code}`;
}

const SEGMENT = '[\\p{L}\\p{N}_-]+';

function escapeForPattern(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

function linkPattern(shortInviteHost: string): RegExp {
  const prefixes = ['invite/', ...(shortInviteHost ? [`${escapeForPattern(shortInviteHost)}/`] : [])];
  return new RegExp(`(?:${prefixes.join('|')})(?:${SEGMENT}/)?(${SEGMENT})$`, 'iu');
}

/**
 * The code in a full link (…/invite/slug/code, …/invite/code), a short link (host/code), a bare
 * code or a code behind one "#". Queries, fragments and trailing slashes are ignored.
 */
export function readInviteCode(text: string, shortInviteHost: string): string {
  const trimmed = text.trim();
  // The leading "#" goes before fragments are cut, or "#abc123" would be cut down to nothing.
  const unmarked = trimmed.startsWith('#') ? trimmed.slice(1) : trimmed;
  const path = (unmarked.split(/[?#]/u, 1)[0] ?? '').replace(/\/+$/u, '');
  return linkPattern(shortInviteHost).exec(path)?.[1] ?? path;
}

const DEEP_LINK = /velmora:\/\/invite\/([^/?#\s]+)/iu;

/** The invite text inside a "velmora://invite/…" URL, percent-decoded; null when there is none. */
export function deepLinkInvite(url: string): string | null {
  const raw = DEEP_LINK.exec(url)?.[1];
  if (!raw) return null;
  try {
    return decodeURIComponent(raw);
  } catch {
    // A stray "%" is not an escape; the text as written is still the best guess at the code.
    return raw;
  }
}
