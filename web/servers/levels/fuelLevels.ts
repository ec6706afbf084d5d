import type { ServerFuel } from '../../core/api';
import { countWithPlural, type PluralForms } from '../../core/text';

// What the service's level record means on screen. The service computes levels and slots; the
// table below only describes them.

export interface FuelLevel {
  level: number;
  units: number;
  perks: readonly string[];
}

export const FUEL_LEVELS: readonly FuelLevel[] = [
  {
    level: 1,
    units: 2,
    perks: [
      'Баннер сервера',
      'Трансляции 720p для всех участников',
      'Выше в каталоге серверов',
      '2 слота эмодзи',
    ],
  },
  { level: 2, units: 7, perks: ['Всё из уровня 1', 'Обложки каналов', 'Файлы до 50 МБ', '4 слота эмодзи'] },
  {
    level: 3,
    units: 14,
    perks: ['Всё из уровня 2', 'Анимированный значок сервера', 'Файлы до 100 МБ', '8 слотов эмодзи'],
  },
  {
    level: 4,
    units: 22,
    perks: ['Всё из уровня 3', 'Тег сервера — участники носят его в профиле', '10 слотов эмодзи'],
  },
  {
    level: 5,
    units: 32,
    perks: [
      'Всё из уровня 4',
      'Анимированный баннер сервера',
      'Значок рядом с тегом сервера',
      '12 слотов эмодзи',
    ],
  },
  {
    level: 6,
    units: 45,
    perks: ['Всё из уровня 5', 'Трансляции 1080p для всех участников', '14 слотов эмодзи'],
  },
];

export const UNIT_FORMS: PluralForms = ['единица', 'единицы', 'единиц'];

export interface FuelProgress {
  level: number;
  /** Fill of the bar, 0 to 100. */
  percent: number;
  text: string;
}

/** Level 0 with nothing in it and the first level still ahead: what a server shows before its record arrives. */
const NO_FUEL: Pick<ServerFuel, 'level' | 'units' | 'units_to_next_level'> = {
  level: 0,
  units: 0,
  units_to_next_level: FUEL_LEVELS[0]?.units ?? null,
};

export function fuelProgress(record: ServerFuel | null): FuelProgress {
  const { level, units, units_to_next_level: missing } = record ?? NO_FUEL;
  const total = missing === null ? units : units + missing;
  const percent = total > 0 ? Math.min(100, Math.round((units / total) * 100)) : 100;
  const goal = missing === null ? ' · максимальный уровень' : ` · до ${level + 1} уровня ещё ${missing}`;
  return { level, percent, text: `${countWithPlural(units, UNIT_FORMS)} топлива${goal}` };
}
