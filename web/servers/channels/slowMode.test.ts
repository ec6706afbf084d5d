import { expect, it } from 'vitest';
import { SLOW_MODE_CHOICES, slowModeChoicesWith, slowModeLabel, slowModeShort } from './slowMode';

it.each([
  [0, 'Выключен', '0с'],
  [45, '45 сек', '45с'],
  [90, '2 мин', '2м'],
  [300, '5 мин', '5м'],
  [3600, '1 ч', '1ч'],
  [5400, '2 ч', '2ч'],
])('%i seconds read "%s" in the settings and "%s" in the list', (seconds, label, short) => {
  expect(slowModeLabel(seconds)).toBe(label);
  expect(slowModeShort(seconds)).toBe(short);
});

it('labels every choice of the settings select', () => {
  expect(SLOW_MODE_CHOICES.map(slowModeLabel)).toEqual([
    'Выключен',
    '5 сек',
    '10 сек',
    '30 сек',
    '1 мин',
    '5 мин',
    '15 мин',
    '1 ч',
  ]);
});

it('keeps a slow mode set elsewhere among the choices, in order', () => {
  expect(slowModeChoicesWith(45)).toEqual([0, 5, 10, 30, 45, 60, 300, 900, 3600]);
  expect(slowModeChoicesWith(60)).toEqual([...SLOW_MODE_CHOICES]);
});
