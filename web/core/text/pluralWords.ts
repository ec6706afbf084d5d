export type PluralForms = readonly [one: string, few: string, many: string];

export const MEMBER_FORMS: PluralForms = ['участник', 'участника', 'участников'];

const russianPlurals = new Intl.PluralRules('ru');

// Fractions ("other") read like the "few" form: 1,5 участника.
const FORM_INDEX: Record<Intl.LDMLPluralRule, 0 | 1 | 2> = {
  one: 0,
  few: 1,
  many: 2,
  other: 1,
  zero: 2,
  two: 1,
};

/** "1 участник", "2 участника", "5 участников"; 11–14 always take the last form. */
export function countWithPlural(count: number, forms: PluralForms): string {
  return `${count} ${forms[FORM_INDEX[russianPlurals.select(count)]]}`;
}
