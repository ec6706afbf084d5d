export interface SlashCommand {
  name: string;
  description: string;
  takesArgument: boolean;
}

export const SLASH_COMMANDS: readonly SlashCommand[] = [
  { name: 'help', description: 'показать список команд', takesArgument: false },
  { name: 'shrug', description: 'вставить ¯\\_(ツ)_/¯', takesArgument: false },
  { name: 'me', description: 'действие от вашего имени', takesArgument: true },
  { name: 'spoiler', description: 'отправить текст как спойлер', takesArgument: true },
];

export const SHRUG = '¯\\_(ツ)_/¯';

export const HELP_TEXT = [
  '**Команды Velmora**',
  '- `/help` - список команд',
  '- `/shrug` - вставить shrug',
  '- `/spoiler текст` - отправить spoiler',
  '- `/me действие` - отправить действие от вашего имени',
  '- `@silent текст` - отправить без уведомления получателю',
].join('\n');

const SLASH_QUERY = /^\/([A-Za-z0-9_]*)$/;

/** Commands for a draft that is a bare "/" and a partial name; none otherwise. */
export function slashSuggestions(draft: string): SlashCommand[] {
  const match = SLASH_QUERY.exec(draft);
  if (!match) return [];
  const query = match[1]!.toLowerCase();
  return SLASH_COMMANDS.filter((command) => command.name.startsWith(query));
}

export function pickedSlashDraft(command: SlashCommand): string {
  return command.takesArgument ? `/${command.name} ` : `/${command.name}`;
}

/** Commands are case-sensitive; a command word without its argument goes out as typed. */
export function rewriteSlashCommand(text: string, username: string | null): string {
  if (text === '/help') return HELP_TEXT;
  if (text === '/shrug') return SHRUG;
  if (text.startsWith('/spoiler ')) return `||${text.slice('/spoiler '.length).trim()}||`;
  if (text.startsWith('/me ')) return `*${username || 'user'} ${text.slice('/me '.length).trim()}*`;
  return text;
}
