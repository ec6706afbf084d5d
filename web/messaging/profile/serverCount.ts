import { countWithPlural, type PluralForms } from '../../servers/catalogue/russianPlural';

const SERVER_FORMS: PluralForms = ['сервер', 'сервера', 'серверов'];

/** "21 сервер", "22 сервера", "25 серверов". */
export function serverCountText(count: number): string {
  return countWithPlural(count, SERVER_FORMS);
}
