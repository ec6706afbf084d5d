import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { http, HttpResponse } from 'msw';
import { setupServer } from 'msw/node';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import type { User } from '../api/records';
import { onAccountUpdated } from '../account/updateAccount';
import { useShellStore } from '../shell/shellStore';
import { useClientStore } from '../store/ClientStore';
import { AccountForm } from './AccountForm';
import { SettingsOverlay } from './SettingsOverlay';
import type { SettingsTabContents } from './settingsTabs';

// The first render of a file also loads its modules, which a busy machine stretches past 5 s.
vi.setConfig({ testTimeout: 20_000 });

const API = 'http://service.test/api/v1';
const service = setupServer();
let sent: unknown[] = [];

beforeAll(() => service.listen({ onUnhandledRequest: 'error' }));
afterEach(() => service.resetHandlers());
afterAll(() => service.close());

const user: User = {
  id: 'u1',
  username: 'Мира',
  discriminator: '0042',
  email: 'mira@example.test',
  bio: 'Привет',
  verified: false,
  lumeo: false,
};

beforeEach(() => {
  sent = [];
  useClientStore.setState({
    session: { accessToken: 'access-1', refreshToken: 'refresh-1' },
    user,
    activeZone: 'settings',
  });
});

function answerUpdate(reply: (body: Record<string, unknown>) => Response) {
  service.use(
    http.patch(`${API}/users/@me`, async ({ request }) => {
      const body = (await request.json()) as Record<string, unknown>;
      sent.push(body);
      return reply(body);
    }),
  );
}

const field = (label: string) => screen.getByLabelText(label) as HTMLInputElement;
const saveButton = () => screen.getByRole('button', { name: /Сохран/ }) as HTMLButtonElement;
const TAG = 'Ваш ID · тег (цифры, любой длины)';

describe('the overlay', () => {
  const Marker = (text: string) => () => <p>{text}</p>;
  const contents: SettingsTabContents = {
    account: [Marker('account card'), Marker('password card')],
    profile: [Marker('profile card')],
    voice: [],
    notifications: [Marker('notifications card')],
    security: [],
    support: [Marker('support card')],
  };

  it('opens on the account tab every time, whichever tab was open before it closed', () => {
    const { unmount } = render(<SettingsOverlay contents={contents} />);
    expect(screen.getByText('account card')).toBeTruthy();
    expect(screen.getByText('password card')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Поддержка' }));
    expect(screen.getByText('support card')).toBeTruthy();
    expect(screen.queryByText('account card')).toBeNull();
    expect(screen.getByRole('button', { name: 'Поддержка' }).className).toContain('is-active');
    unmount();

    render(<SettingsOverlay contents={contents} />);
    expect(screen.getByRole('button', { name: 'Аккаунт' }).className).toContain('is-active');
    expect(screen.getByText('account card')).toBeTruthy();
  });

  it('lists the six tabs in order and closes back to the last base zone', () => {
    render(<SettingsOverlay contents={contents} />);
    const tabs = Array.from(document.querySelectorAll('.settings-overlay-nav button'), (b) => b.textContent);
    expect(tabs).toEqual(['Аккаунт', 'Профиль', 'Голос и видео', 'Уведомления', 'Безопасность', 'Поддержка']);
    fireEvent.click(screen.getByTitle('Закрыть настройки'));
    expect(useClientStore.getState().activeZone).not.toBe('settings');
  });

  it('takes focus while open, keeps Tab inside and gives focus back to the opener on closing', () => {
    function Page() {
      const zone = useClientStore((state) => state.activeZone);
      return (
        <>
          <button type="button" onClick={() => useClientStore.setState({ activeZone: 'settings' })}>
            Настройки
          </button>
          {zone === 'settings' && <SettingsOverlay contents={contents} />}
        </>
      );
    }
    useClientStore.setState({ activeZone: 'server' });
    render(<Page />);
    const opener = screen.getByRole('button', { name: 'Настройки' });
    opener.focus();
    fireEvent.click(opener);
    const overlay = document.querySelector('.settings-overlay') as HTMLElement;
    expect(overlay.contains(document.activeElement)).toBe(true);

    screen.getByRole('button', { name: 'Поддержка' }).focus();
    fireEvent.keyDown(document.activeElement as Element, { key: 'Tab' });
    expect(document.activeElement).toBe(screen.getByTitle('Закрыть настройки'));
    fireEvent.keyDown(document.activeElement as Element, { key: 'Tab', shiftKey: true });
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'Поддержка' }));

    fireEvent.keyDown(document.activeElement as Element, { key: 'Escape' });
    expect(document.querySelector('.settings-overlay')).toBeNull();
    expect(document.activeElement).toBe(opener);
  });

  it('closes on a press on the backdrop but not on one inside the panel', () => {
    render(<SettingsOverlay contents={contents} />);
    fireEvent.mouseDown(screen.getByText('account card'));
    expect(useClientStore.getState().activeZone).toBe('settings');
    fireEvent.mouseDown(document.querySelector('.settings-overlay-backdrop') as Element);
    expect(useClientStore.getState().activeZone).not.toBe('settings');
  });
  it('closes on Escape back to the last base zone, but not on an Escape a dialog inside has handled', () => {
    useShellStore.getState().rememberZone('server');
    render(<SettingsOverlay contents={contents} />);
    const handled = new KeyboardEvent('keydown', { key: 'Escape', cancelable: true });
    handled.preventDefault();
    act(() => void window.dispatchEvent(handled));
    expect(useClientStore.getState().activeZone).toBe('settings');

    fireEvent.keyDown(window, { key: 'Enter' });
    expect(useClientStore.getState().activeZone).toBe('settings');
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(useClientStore.getState().activeZone).toBe('server');
  });
});

describe('the account form', () => {
  it('keeps only the digits typed into the tag', () => {
    render(<AccountForm />);
    fireEvent.change(field(TAG), { target: { value: '12ab3-4 5' } });
    expect(field(TAG).value).toBe('12345');
  });

  it('refuses an empty tag in the form and sends nothing', async () => {
    answerUpdate(() => HttpResponse.json(user));
    render(<AccountForm />);
    fireEvent.change(field(TAG), { target: { value: 'abc' } });
    fireEvent.click(saveButton());
    expect((await screen.findByRole('alert')).textContent).toBe(
      'Тег должен состоять только из цифр (от 1 до 32)',
    );
    expect(sent).toEqual([]);
  });

  it.each([
    ['', true],
    ['   ', true],
    [' a ', false],
  ])('with the username %j the save button is disabled=%s', (username, disabled) => {
    render(<AccountForm />);
    fireEvent.change(field('Имя пользователя'), { target: { value: username } });
    expect(saveButton().disabled).toBe(disabled);
  });

  it('sends the trimmed fields, takes the answered user and tells the listeners', async () => {
    const updatedFor: string[] = [];
    const stop = onAccountUpdated((context) => updatedFor.push(context.token));
    answerUpdate((body) => HttpResponse.json({ ...user, ...body }));
    render(<AccountForm />);
    fireEvent.change(field('Имя пользователя'), { target: { value: '  Мира Новая ' } });
    fireEvent.change(field(TAG), { target: { value: '7' } });
    fireEvent.change(field('О себе'), { target: { value: ' о себе  ' } });
    fireEvent.click(saveButton());
    expect((await screen.findByRole('status')).textContent).toBe('Профиль сохранён');
    stop();
    expect(sent).toEqual([{ username: 'Мира Новая', discriminator: '7', bio: 'о себе' }]);
    expect(useClientStore.getState().user?.username).toBe('Мира Новая');
    expect(updatedFor).toEqual(['access-1']);
  });

  it("shows the service's refusal in the form and keeps what was typed", async () => {
    answerUpdate(() => HttpResponse.json({ error: { message: 'Тег уже занят' } }, { status: 409 }));
    render(<AccountForm />);
    fireEvent.change(field(TAG), { target: { value: '1' } });
    fireEvent.click(saveButton());
    expect((await screen.findByRole('alert')).textContent).toBe('Тег уже занят');
    expect(field(TAG).value).toBe('1');
    expect(useClientStore.getState().user).toBe(user);
  });

  it('is filled again when the user record changes while it is open', async () => {
    render(<AccountForm />);
    fireEvent.change(field('Имя пользователя'), { target: { value: 'набранное' } });
    act(() => useClientStore.setState({ user: { ...user, username: 'С сервера', discriminator: '9' } }));
    await waitFor(() => expect(field('Имя пользователя').value).toBe('С сервера'));
    expect(field(TAG).value).toBe('9');
    expect(field('Email').readOnly).toBe(true);
  });
});
