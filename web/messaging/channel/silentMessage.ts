const SILENT_PREFIX = /^@silent\s+/i;

export interface SilentSplit {
  silent: boolean;
  /** The content without the prefix and the white space after it. */
  text: string;
}

export function splitSilent(content: string): SilentSplit {
  const match = SILENT_PREFIX.exec(content);
  return match ? { silent: true, text: content.slice(match[0].length) } : { silent: false, text: content };
}
