// Welcome texts name the reader through placeholders such as "{user}" or "{ ник }".

const PLACEHOLDER = /\{\s*(?:user|username|name|ник|никнейм|nickname)\s*\}/giu;

export type WelcomePiece = { kind: 'text'; text: string } | { kind: 'name' };

/** The text cut at every placeholder, which becomes a `name` piece. */
export function welcomePieces(text: string): WelcomePiece[] {
  const pieces: WelcomePiece[] = [];
  let from = 0;
  for (const match of text.matchAll(PLACEHOLDER)) {
    if (match.index > from) pieces.push({ kind: 'text', text: text.slice(from, match.index) });
    pieces.push({ kind: 'name' });
    from = match.index + match[0].length;
  }
  if (from < text.length) pieces.push({ kind: 'text', text: text.slice(from) });
  return pieces;
}
