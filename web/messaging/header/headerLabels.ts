// Texts of the channel header's name and pills.

export const NO_CHANNEL_NAME = 'Канал не выбран';
const NAME_LIMIT = 24;

/** The name as the header shows it: cut by code points, so an emoji on the cut stays whole. */
export function headerName(name: string): string {
  const points = Array.from(name);
  return points.length > NAME_LIMIT ? `${points.slice(0, NAME_LIMIT).join('')}…` : name;
}

/** The slow-mode interval in its largest whole unit, rounded: 90 s reads "2м", 5400 s "2ч". */
export function slowModeLabel(seconds: number): string {
  if (seconds >= 3600) return `${Math.round(seconds / 3600)}ч`;
  if (seconds >= 60) return `${Math.round(seconds / 60)}м`;
  return `${seconds}с`;
}

/** Channels of these kinds carry no topic of their own: no banner, no topic button. */
export function carriesTopic(channelType: string): boolean {
  return channelType !== 'category' && channelType !== 'welcome' && channelType !== 'rules';
}
