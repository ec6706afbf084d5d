export const SERVER_SLUG_RULE_TEXT =
  'ID сервера: 3–32 символа, латинские буквы, цифры, дефис или подчёркивание';

const SLUG_PATTERN = /^[a-z0-9_-]{3,32}$/;

export function normaliseServerSlug(text: string): string {
  return text.trim().toLowerCase();
}

/** The normalised ID, or null when it breaks the rule. */
export function validServerSlug(text: string): string | null {
  const slug = normaliseServerSlug(text);
  return SLUG_PATTERN.test(slug) ? slug : null;
}

/** The invite base without its scheme, as the ID hint shows it: "host/invite/". */
export function inviteBaseWithoutScheme(siteBaseUrl: string): string {
  return `${siteBaseUrl.replace(/\/+$/, '')}/invite/`.replace(/^[a-z][a-z0-9+.-]*:\/\//i, '');
}
