import { countWithPlural, type PluralForms } from '../../core/text';

const SERVER_FORMS: PluralForms = ['сервер', 'сервера', 'серверов'];

/** "21 сервер", "22 сервера", "25 серверов". */
export function serverCountText(count: number): string {
  return countWithPlural(count, SERVER_FORMS);
}
