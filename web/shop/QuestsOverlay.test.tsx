import { fireEvent, render, screen } from '@testing-library/react';
import { expect, it } from 'vitest';
import { useShellStore } from '../core/shell/shellStore';
import { useClientStore } from '../core/store/ClientStore';
import { QuestsOverlay } from './QuestsOverlay';

it('promises quests over a hidden sky of 24 stars and two rings, and closes to the last base zone', () => {
  useShellStore.getState().rememberZone('home');
  useClientStore.setState({ activeZone: 'quests' });
  render(<QuestsOverlay />);
  const page = screen.getByRole('region', { name: 'Задания' });
  expect(page.className).toBe('quests-overlay');
  expect(page.querySelectorAll('[aria-hidden="true"] .sky-star')).toHaveLength(24);
  expect(page.querySelectorAll('.quests-ring[aria-hidden="true"]')).toHaveLength(2);
  expect(screen.getByRole('heading', { name: 'Задания скоро' })).toBeTruthy();
  expect(screen.getByText('Уже готовим').className).toBe('quests-soon-pill');
  const close = screen.getByRole('button', { name: 'Закрыть' });
  expect([close.className, close.title]).toEqual(['icon-button quests-close', 'Закрыть']);
  fireEvent.click(close);
  expect(useClientStore.getState().activeZone).toBe('home');
});
