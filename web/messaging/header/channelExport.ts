import type { Message } from '../../core/api';
import { sameId } from '../../core/ids';

export const EXPORT_TYPE = 'text/markdown;charset=utf-8';

export interface ChannelExport {
  fileName: string;
  text: string;
}

function isoTime(value: string): string {
  const time = new Date(value);
  return Number.isNaN(time.getTime()) ? value : time.toISOString();
}

/** The loaded history as Markdown. Everyone but the user is named by raw id, which no later
 * rename or departure from the server changes. */
export function channelExport(
  channelName: string,
  messages: readonly Message[],
  ownUser: { id: string; username: string } | null,
  now: Date,
): ChannelExport {
  const entries = messages.map((message) => {
    const author = ownUser && sameId(message.author_id, ownUser.id) ? ownUser.username : message.author_id;
    return `## ${author} - ${isoTime(message.created_at)}\n\n${message.content}\n`;
  });
  const heading = `# ${channelName}\n\nExported from Velmora on ${now.toISOString()}\n\n`;
  return {
    fileName: `velmora-${channelName}-${now.toISOString().slice(0, 10)}.md`,
    text: heading + entries.join('\n'),
  };
}

/** Hands the file to the browser's download, as a link click would. */
export function saveExport({ fileName, text }: ChannelExport): void {
  const url = URL.createObjectURL(new Blob([text], { type: EXPORT_TYPE }));
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  link.rel = 'noopener';
  document.body.append(link);
  link.click();
  link.remove();
  // The download has taken its copy once the click returns; a later revoke only frees memory.
  setTimeout(() => URL.revokeObjectURL(url), 0);
}
