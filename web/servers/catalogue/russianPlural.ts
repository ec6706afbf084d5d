export type PluralForms = readonly [one: string, few: string, many: string];

export const MEMBER_FORMS: PluralForms = ['участник', 'участника', 'участников'];

/** "1 участник", "2 участника", "5 участников"; 11–14 always take the last form. */
export function countWithPlural(count: number, forms: PluralForms): string {
  const lastDigit = Math.abs(count) % 10;
  const lastTwo = Math.abs(count) % 100;
  if (lastDigit === 1 && lastTwo !== 11) return `${count} ${forms[0]}`;
  if (lastDigit >= 2 && lastDigit <= 4 && (lastTwo < 12 || lastTwo > 14)) return `${count} ${forms[1]}`;
  return `${count} ${forms[2]}`;
}
