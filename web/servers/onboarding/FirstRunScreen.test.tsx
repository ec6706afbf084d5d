import { fireEvent, render, screen } from '@testing-library/react';
import { HttpResponse } from 'msw';
import { beforeEach, expect, it } from 'vitest';
import { fakeService } from '../../core/api/fakeService';
import { showError } from '../../core/notices/errorBanner';
import { useShellStore } from '../../core/shell/shellStore';
import { useClientStore } from '../../core/store/ClientStore';
import { resetServerStores, userRecord } from '../testing/fixtures';
import { FirstRunScreen } from './FirstRunScreen';
import { useOnboardingStore } from './onboardingStore';

const service = fakeService();

beforeEach(() => {
  resetServerStores();
  useClientStore.setState({ session: { accessToken: 't1', refreshToken: 'r1' }, user: userRecord('anna') });
  useShellStore.setState({ onboardingSkipped: false });
  useOnboardingStore.setState({ view: { kind: 'actions' }, inviteDialog: null });
  showError(null);
});

it.each(['Перейти в личные сообщения', 'Пропустить — сервер можно создать позже'])(
  '"%s" skips for good and goes home',
  (label) => {
    render(<FirstRunScreen />);
    fireEvent.click(screen.getByRole('button', { name: new RegExp(label) }));
    expect(localStorage.getItem('velmora_onboarding_skipped')).toBe('1');
    expect(useClientStore.getState().activeZone).toBe('home');
  },
);

it('walks from the template chooser to the name form and back out by the close button', () => {
  render(<FirstRunScreen />);
  expect(screen.getByText('anna#0001')).toBeTruthy();
  fireEvent.click(screen.getByRole('button', { name: /Создать сервер/ }));
  fireEvent.click(screen.getByRole('button', { name: /Учебная группа/ }));
  const create = screen.getByRole('button', { name: 'Создать' });
  expect(create).toHaveProperty('disabled', true);
  fireEvent.change(screen.getByLabelText('Название сервера'), { target: { value: '   ' } });
  expect(create).toHaveProperty('disabled', true);
  fireEvent.change(screen.getByLabelText('Название сервера'), { target: { value: 'Группа' } });
  expect(create).toHaveProperty('disabled', false);
  fireEvent.click(screen.getByRole('button', { name: 'Закрыть' }));
  expect(screen.queryByLabelText('Название сервера')).toBeNull();
});

it('shows a failed join in the screen’s error banner', async () => {
  service.answer(() =>
    HttpResponse.json({ error: { message: 'Приглашение недействительно' } }, { status: 404 }),
  );
  render(<FirstRunScreen />);
  fireEvent.click(screen.getByRole('button', { name: /Вступить по приглашению/ }));
  expect(screen.getByLabelText('Код или ссылка приглашения').getAttribute('placeholder')).toBe(
    'service.test/abc123 или abc123',
  );
  fireEvent.change(screen.getByLabelText('Код или ссылка приглашения'), { target: { value: ' #zzz ' } });
  fireEvent.click(screen.getByRole('button', { name: 'Вступить' }));
  expect((await screen.findByRole('alert')).textContent).toBe('Приглашение недействительно');
  expect(service.requests[0]?.url.pathname).toBe('/api/v1/invites/zzz/join');
});
