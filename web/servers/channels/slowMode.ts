// Slow mode in the settings dialog ("5 мин") and in the list and header ("5м").

export const SLOW_MODE_CHOICES = [0, 5, 10, 30, 60, 300, 900, 3600] as const;

export function slowModeLabel(seconds: number): string {
  if (seconds <= 0) return 'Выключен';
  if (seconds >= 3600) return `${Math.round(seconds / 3600)} ч`;
  if (seconds >= 60) return `${Math.round(seconds / 60)} мин`;
  return `${seconds} сек`;
}

export function slowModeShort(seconds: number): string {
  if (seconds >= 3600) return `${Math.round(seconds / 3600)}ч`;
  if (seconds >= 60) return `${Math.round(seconds / 60)}м`;
  return `${seconds}с`;
}

/** The choices, plus a value set elsewhere that is not among them, so the select never misstates it. */
export function slowModeChoicesWith(current: number): number[] {
  const choices: number[] = [...SLOW_MODE_CHOICES];
  return choices.includes(current) ? choices : [...choices, current].sort((a, b) => a - b);
}
