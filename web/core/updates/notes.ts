export type NotesLayout = { kind: 'list'; items: string[] } | { kind: 'text'; text: string };

/**
 * Several items separated by ";" read as a list; a single item (even one with a stray trailing
 * ";") stays the text exactly as it was published.
 */
export function notesLayout(notes: string): NotesLayout {
  const items = notes
    .split(';')
    .map((item) => item.trim())
    .filter((item) => item !== '');
  return items.length > 1 ? { kind: 'list', items } : { kind: 'text', text: notes };
}
