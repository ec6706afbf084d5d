import { expect, it } from 'vitest';
import { pttKeyLabel } from './pttKeyLabel';

it.each([
  [null, 'Назначить'],
  ['KeyV', 'V'],
  ['Digit4', '4'],
  ['ControlRight', 'Ctrl'],
  ['ShiftLeft', 'Shift'],
  ['AltRight', 'Alt'],
  ['Space', 'Пробел'],
  ['F8', 'F8'],
  ['Backquote', 'Backquote'],
])('the key %s reads as %s', (code, label) => {
  expect(pttKeyLabel(code)).toBe(label);
});
