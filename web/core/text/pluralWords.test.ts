import { expect, it } from 'vitest';
import { countWithPlural, MEMBER_FORMS } from './pluralWords';

it.each([
  [1, '1 участник'],
  [2, '2 участника'],
  [5, '5 участников'],
  [11, '11 участников'],
  [12, '12 участников'],
  [21, '21 участник'],
  [22, '22 участника'],
  [112, '112 участников'],
  [0, '0 участников'],
])('%i reads "%s"', (count, expected) => {
  expect(countWithPlural(count, MEMBER_FORMS)).toBe(expected);
});
