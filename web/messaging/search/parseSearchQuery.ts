// One query syntax for every message search: free words and the operators below. Each search
// applies its own matching rules to the parsed form.

export const SEARCH_OPERATORS = ['from', 'mentions', 'has', 'before', 'after'] as const;
export type SearchOperator = (typeof SEARCH_OPERATORS)[number];

export interface SearchQuery extends Partial<Record<SearchOperator, string>> {
  /** The free words, lower-cased and joined by single spaces; may be empty. */
  text: string;
}

function operatorOf(name: string): SearchOperator | null {
  const lower = name.toLowerCase();
  return SEARCH_OPERATORS.find((operator) => operator === lower) ?? null;
}

/** A token "name:value" with a known operator name and a non-empty value sets that operator (the
 * last one wins); every other token, "from:" alone included, is a free word. */
export function parseSearchQuery(query: string): SearchQuery {
  const parsed: SearchQuery = { text: '' };
  const words: string[] = [];
  for (const token of query.trim().split(/\s+/)) {
    if (token === '') continue;
    const colon = token.indexOf(':');
    const operator = colon > 0 ? operatorOf(token.slice(0, colon)) : null;
    const value = token.slice(colon + 1);
    if (operator && value !== '') parsed[operator] = value.toLowerCase();
    else words.push(token);
  }
  parsed.text = words.join(' ').toLowerCase();
  return parsed;
}

/** Whether the query asks for anything at all. */
export function isEmptyQuery(query: SearchQuery): boolean {
  return query.text === '' && SEARCH_OPERATORS.every((operator) => query[operator] === undefined);
}
