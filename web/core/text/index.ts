export { countWithPlural, MEMBER_FORMS, type PluralForms } from './pluralWords';
