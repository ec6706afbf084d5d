import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as api from '../../core/api/ApiClient';
import type { ServerFuel } from '../../core/api/records';
import { resetServerStores, fuelRecord, signedInWithServer, serverRecord } from '../testing/fixtures';
import { openFuelDialog } from './fuelController';
import { fuelProgress } from './fuelLevels';
import { FuelDialog } from './FuelDialog';
import { closeFuelDialog } from './fuelStore';

vi.mock('../../core/api/ApiClient', async (original) => ({
  ...(await original<typeof import('../../core/api/ApiClient')>()),
  serverFuel: vi.fn(),
  addServerFuel: vi.fn(),
  removeServerFuel: vi.fn(),
  createPayment: vi.fn(),
}));

describe('fuel bar and text', () => {
  it.each<[string, ServerFuel | null, number, string]>([
    [
      'level 1 with 5 units and 2 missing',
      fuelRecord(1, { units: 5, units_to_next_level: 2 }),
      71,
      '5 единиц топлива · до 2 уровня ещё 2',
    ],
    [
      'the highest level',
      fuelRecord(6, { units: 50, units_to_next_level: null }),
      100,
      '50 единиц топлива · максимальный уровень',
    ],
    [
      'one unit',
      fuelRecord(0, { units: 1, units_to_next_level: 1 }),
      50,
      '1 единица топлива · до 1 уровня ещё 1',
    ],
    [
      'three units',
      fuelRecord(1, { units: 3, units_to_next_level: 4 }),
      43,
      '3 единицы топлива · до 2 уровня ещё 4',
    ],
    [
      'an empty server',
      fuelRecord(0, { units: 0, units_to_next_level: 2 }),
      0,
      '0 единиц топлива · до 1 уровня ещё 2',
    ],
    [
      'nothing at all and no next level',
      fuelRecord(0, { units: 0, units_to_next_level: null }),
      100,
      '0 единиц топлива · максимальный уровень',
    ],
    ['no record yet', null, 0, '0 единиц топлива · до 1 уровня ещё 2'],
  ])('%s', (_name, record, percent, text) => {
    expect(fuelProgress(record)).toMatchObject({ percent, text });
  });
});

const bar = () => document.querySelector('.fuel-bar')?.getAttribute('aria-valuenow');

beforeEach(() => {
  resetServerStores();
  closeFuelDialog();
  signedInWithServer('u-1', serverRecord('s1', { name: 'Клуб' }));
});

afterEach(() => vi.clearAllMocks());

describe('fuel dialog', () => {
  it('shows the server, its level, reached cards and the own units once the record arrives', async () => {
    vi.mocked(api.serverFuel).mockResolvedValue(
      fuelRecord(2, { units: 9, units_to_next_level: 5, my_units: 3, my_free_units: 1 }),
    );
    render(<FuelDialog />);
    await openFuelDialog();
    expect(api.serverFuel).toHaveBeenCalledWith('t1', 's1');
    expect(screen.getByText('«Клуб» летит выше, когда участники заправляют его топливом.')).toBeTruthy();
    expect(screen.getByText('2 уровень')).toBeTruthy();
    expect(bar()).toBe('64');
    const cards = [...document.querySelectorAll('.fuel-level-card')];
    expect(cards.map((card) => card.classList.contains('is-reached'))).toEqual([
      true,
      true,
      false,
      false,
      false,
      false,
    ]);
    expect(screen.getByText('Вложено вами: 3')).toBeTruthy();
    expect(screen.getByText('Свободно: 1')).toBeTruthy();
  });

  it('adds one unit and shows the answer; without free units "Заправить" is disabled', async () => {
    vi.mocked(api.serverFuel).mockResolvedValue(
      fuelRecord(0, { units: 1, units_to_next_level: 1, my_free_units: 1 }),
    );
    vi.mocked(api.addServerFuel).mockResolvedValue(
      fuelRecord(1, { units: 2, units_to_next_level: 5, my_units: 1, my_free_units: 0 }),
    );
    render(<FuelDialog />);
    await openFuelDialog();
    fireEvent.click(screen.getByRole('button', { name: 'Заправить' }));
    await screen.findByText('1 уровень');
    expect(api.addServerFuel).toHaveBeenCalledWith('t1', 's1', 1);
    expect(screen.getByRole('button', { name: 'Заправить' })).toHaveProperty('disabled', true);
    expect(screen.getByRole('button', { name: 'Забрать единицу' })).toBeTruthy();
  });

  it('offers "Забрать единицу" only to someone who put units in, and shows a refusal', async () => {
    vi.mocked(api.serverFuel).mockResolvedValue(
      fuelRecord(1, { units: 2, units_to_next_level: 5, my_units: 2 }),
    );
    vi.mocked(api.removeServerFuel).mockRejectedValue(new Error(''));
    render(<FuelDialog />);
    await openFuelDialog();
    fireEvent.click(screen.getByRole('button', { name: 'Забрать единицу' }));
    await screen.findByText('Не получилось');
    expect(api.removeServerFuel).toHaveBeenCalledWith('t1', 's1', 1);
  });

  it('counts zero while the record is missing and says why', async () => {
    vi.mocked(api.serverFuel).mockRejectedValue(new Error(''));
    render(<FuelDialog />);
    await openFuelDialog();
    await screen.findByText('Не удалось загрузить');
    expect(screen.getByText('0 уровень')).toBeTruthy();
    expect(screen.getByText('Свободно: 0')).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Забрать единицу' })).toBeNull();
  });

  it('opens the payment page in a new tab outside the host, and says so when the payment fails', async () => {
    vi.mocked(api.serverFuel).mockResolvedValue(fuelRecord(0));
    vi.mocked(api.createPayment)
      .mockResolvedValueOnce({ confirmation_url: 'https://pay.example/p1' })
      .mockRejectedValueOnce(new Error(''));
    const opened = vi.spyOn(window, 'open').mockReturnValue(null);
    render(<FuelDialog />);
    await openFuelDialog();
    fireEvent.click(screen.getByRole('button', { name: 'Купить топливо — 150 ₽/мес' }));
    await waitFor(() =>
      expect(opened).toHaveBeenCalledWith('https://pay.example/p1', '_blank', 'noopener,noreferrer'),
    );
    expect(api.createPayment).toHaveBeenCalledWith('t1', 'fuel', undefined);
    await waitFor(() =>
      expect(screen.getByRole('button', { name: 'Купить топливо — 150 ₽/мес' })).toHaveProperty(
        'disabled',
        false,
      ),
    );
    fireEvent.click(screen.getByRole('button', { name: 'Купить топливо — 150 ₽/мес' }));
    await screen.findByText('Не удалось создать платёж');
    opened.mockRestore();
  });

  it('drops a record that arrives after the dialog closed', async () => {
    let answer: (record: ServerFuel) => void = () => undefined;
    vi.mocked(api.serverFuel).mockReturnValue(new Promise((resolve) => (answer = resolve)));
    render(<FuelDialog />);
    const opening = openFuelDialog();
    closeFuelDialog();
    answer(fuelRecord(3));
    await opening;
    expect(document.querySelector('.fuel-dialog')).toBeNull();
  });
});
