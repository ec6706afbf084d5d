export interface WhatsNewPageParams {
  version: string;
  notes: string;
  /** Null when the opener gave none; the stylesheet's own palette then stands. */
  theme: string | null;
}

export function whatsNewPageParams(search: string): WhatsNewPageParams {
  const query = new URLSearchParams(search);
  return { version: query.get('version') ?? '', notes: query.get('notes') ?? '', theme: query.get('theme') };
}
