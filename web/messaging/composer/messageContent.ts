import { stripInvisible } from './invisibleCharacters';
import { applyMentionMap, type MentionMap } from './mentionMap';
import { rewriteSlashCommand } from './slashCommands';

export const FORWARD_HEADER = 'Пересланное сообщение:';
export const FORWARDED_LINES = 8;

/** The header, a blank line, the first lines quoted, and the user's own text after a blank line. */
export function wrapForward(sourceContent: string, ownText: string): string {
  const quoted = sourceContent
    .split('\n')
    .slice(0, FORWARDED_LINES)
    .map((line) => `> ${line}`)
    .join('\n');
  const wrapped = `${FORWARD_HEADER}\n\n${quoted}`;
  return ownText === '' ? wrapped : `${wrapped}\n\n${ownText}`;
}

export interface ContentInput {
  draft: string;
  mentionMap: MentionMap;
  /** The forwarded message's content while it is in the loaded list. */
  forwardContent: string | null;
  username: string | null;
}

/** What goes to the service: mentions as tokens, invisible characters gone, forward and slash
 * rewrite applied in that order, so a slash command is not rewritten inside a forward. */
export function buildMessageContent({ draft, mentionMap, forwardContent, username }: ContentInput): string {
  const ownText = stripInvisible(applyMentionMap(draft, mentionMap));
  const wrapped = forwardContent === null ? ownText : wrapForward(forwardContent, ownText);
  return rewriteSlashCommand(wrapped, username);
}
