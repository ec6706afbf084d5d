import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { HttpResponse } from 'msw';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fakeService } from '../../core/api/fakeService';
import { useClientStore } from '../../core/store/ClientStore';
import { useServerDialogs } from '../dialogs/serverDialogs';
import { InviteLinkDialog } from '../onboarding/InviteLinkDialog';
import { useOnboardingStore } from '../onboarding/onboardingStore';
import { resetServerStores, serverRecord, signedInWithServer } from '../testing/fixtures';
import { ServerHeader } from './ServerHeader';

const service = fakeService();

const club = serverRecord('s1', {
  name: 'Клуб',
  slug: 'club',
  description: 'Настолки по пятницам',
  banner_url: 'http://service.test/banner.png',
  verified: true,
});

const header = () => document.querySelector<HTMLElement>('header')!;
const buttonNames = () => screen.queryAllByRole('button').map((button) => button.getAttribute('aria-label'));

beforeEach(() => {
  resetServerStores();
  useOnboardingStore.setState({ inviteDialog: null });
});

afterEach(() => vi.unstubAllGlobals());

describe('server header', () => {
  it('shows the banner, eyebrow, name, badge, description and the owner’s buttons', () => {
    signedInWithServer('u-owner', club);
    render(<ServerHeader />);
    expect(header().className).toBe('panel-header has-banner');
    expect(header().style.backgroundImage).toBe('url("http://service.test/banner.png")');
    expect(screen.getByText('Сервер').className).toBe('panel-eyebrow');
    expect(screen.getByRole('heading').textContent).toBe('Клуб');
    expect(screen.getByLabelText('Верифицированный сервер')).toBeTruthy();
    expect(screen.getByText('Настолки по пятницам')).toBeTruthy();
    expect(buttonNames()).toEqual([
      'Профиль сервера',
      'Роли сервера',
      'Создать приглашение',
      'Забаненные участники',
      'Журнал аудита',
    ]);
    fireEvent.click(screen.getByRole('button', { name: 'Профиль сервера' }));
    expect(useServerDialogs.getState().open).toEqual({ kind: 'profile', serverId: 's1' });
  });

  it('gives a member the profile and invite buttons but not the roles', () => {
    signedInWithServer('u-member', serverRecord('s1', { name: 'Клуб' }));
    render(<ServerHeader />);
    expect(header().className).toBe('panel-header');
    expect(screen.queryByLabelText('Верифицированный сервер')).toBeNull();
    expect(buttonNames()).toEqual(['Профиль сервера', 'Создать приглашение']);
  });

  it('says "Нет сервера" and offers nothing without an active server', () => {
    signedInWithServer('u-owner');
    useClientStore.setState({ activeServerId: null });
    render(<ServerHeader />);
    expect(screen.getByRole('heading').textContent).toBe('Нет сервера');
    expect(buttonNames()).toEqual([]);
  });
});

describe('"Создать приглашение"', () => {
  it.each([
    ['copies the link and shows it', () => Promise.resolve()],
    ['still shows the link when the clipboard refuses', () => Promise.reject(new Error('denied'))],
  ])('%s', async (_case, write) => {
    const writeText = vi.fn(write);
    vi.stubGlobal('navigator', { ...navigator, clipboard: { writeText } });
    service.answer(() => HttpResponse.json({ code: 'abc123' }));
    signedInWithServer('u-member', club);
    render(
      <>
        <ServerHeader />
        <InviteLinkDialog />
      </>,
    );
    fireEvent.click(screen.getByRole('button', { name: 'Создать приглашение' }));
    const dialog = await screen.findByRole('dialog', { name: 'Приглашение на сервер' });
    expect(service.requests[0]?.url.pathname).toBe('/api/v1/servers/s1/invites');
    expect(writeText).toHaveBeenCalledWith('http://service.test/invite/club/abc123');
    expect(dialog.textContent).toContain('Ссылка скопирована. Отправьте её тем, кого хотите позвать:');
    expect(dialog.querySelector('code')?.textContent).toBe('http://service.test/invite/club/abc123');
    fireEvent.click(screen.getByRole('button', { name: 'Готово' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
  });
});
