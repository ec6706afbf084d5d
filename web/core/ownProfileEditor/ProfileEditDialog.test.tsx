import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { http, HttpResponse } from 'msw';
import { setupServer } from 'msw/node';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Cosmetic, Server, User } from '../api/records';
import { CosmeticsGallery } from '../cosmetics/CosmeticsGallery';
import { useClientStore } from '../store/ClientStore';
import { ProfileEditDialog, type ImageFieldProps } from './ProfileEditDialog';
import { openProfileDialog, useProfileDialogStore } from './profileDialogStore';

// The first render of a file also loads its modules, which a busy machine stretches past 5 s.
vi.setConfig({ testTimeout: 20_000 });

const API = 'http://service.test/api/v1';
const service = setupServer();
let calls: { method: string; path: string; body: unknown }[] = [];
let catalogue: Cosmetic[] | null = [];

beforeAll(() => service.listen({ onUnhandledRequest: 'error' }));
afterEach(() => service.resetHandlers());
afterAll(() => service.close());

const user: User = {
  id: 'u1',
  username: 'мира',
  discriminator: '0042',
  bio: null,
  verified: false,
  lumeo: false,
  avatar_url: 'http://img.test/a.png',
  avatar_frame_url: 'http://img.test/frame.png',
  profile_background_url: 'http://img.test/plate.png',
  server_tag_id: null,
};

const item = (id: string, kind: Cosmetic['kind'], owned: boolean): Cosmetic => ({
  id,
  kind,
  name: `Вещь ${id}`,
  image_url: `http://img.test/${id}.png`,
  price_rub: 99,
  owned,
  lumeo_only: false,
  featured: false,
});

function record(method: string, path: string, body: unknown) {
  calls.push({ method, path, body });
}

beforeEach(() => {
  calls = [];
  catalogue = [];
  useProfileDialogStore.setState({ open: false });
  useClientStore.setState({
    session: { accessToken: 'access-1', refreshToken: 'refresh-1' },
    user,
    servers: [],
    activeZone: 'server',
  });
  service.use(
    http.get(`${API}/cosmetics`, () =>
      catalogue
        ? HttpResponse.json(catalogue)
        : HttpResponse.json({ error: { message: 'нет' } }, { status: 500 }),
    ),
    http.patch(`${API}/users/@me`, async ({ request }) => {
      const body = (await request.json()) as Partial<User>;
      record('PATCH', '/users/@me', body);
      return HttpResponse.json({ ...user, ...body });
    }),
  );
});

/** Stands in for the servers feature's upload field: a plain text box with the same contract. */
function FakeImageField({ label, value, onChange }: ImageFieldProps) {
  return <input aria-label={label} value={value} onChange={(event) => onChange(event.target.value)} />;
}

function renderDialog() {
  act(() => openProfileDialog());
  render(<ProfileEditDialog ImageField={FakeImageField} />);
}

const button = (name: string) => screen.getByRole('button', { name });

describe('the profile dialog', () => {
  it('sends all five images trimmed, the removed frame as an empty text, and stays open', async () => {
    renderDialog();
    fireEvent.change(screen.getByLabelText('Баннер профиля'), {
      target: { value: '  http://img.test/b.png ' },
    });
    fireEvent.click(button('Убрать рамку'));
    expect(screen.getByText('Выберите рамку ниже — она наложится на аватар.')).toBeTruthy();
    fireEvent.click(button('Сохранить'));
    await screen.findByText('Профиль сохранён');
    expect(calls).toEqual([
      {
        method: 'PATCH',
        path: '/users/@me',
        body: {
          avatar_url: 'http://img.test/a.png',
          banner_url: 'http://img.test/b.png',
          avatar_frame_url: '',
          profile_background_url: 'http://img.test/plate.png',
          profile_frame_url: '',
        },
      },
    ]);
    expect(useClientStore.getState().user?.avatar_frame_url).toBe('');
    expect(useProfileDialogStore.getState().open).toBe(true);
  });

  it('takes off the nameplate and the profile frame together', () => {
    useClientStore.setState({ user: { ...user, profile_frame_url: 'http://img.test/pf.png' } });
    renderDialog();
    expect(document.querySelector('.profile-sample-card')?.className).toContain('has-nameplate');
    fireEvent.click(button('Убрать бейджик и рамку'));
    expect(document.querySelector('.profile-sample-card')?.className).not.toContain('has-nameplate');
    expect(document.querySelector('.profile-sample-frame')).toBeNull();
    expect(screen.getByText('Выберите бейджик и рамку профиля ниже.')).toBeTruthy();
  });

  it("shows the service's refusal in the dialog", async () => {
    service.use(
      http.patch(`${API}/users/@me`, () =>
        HttpResponse.json({ error: { message: 'Слишком большой файл' } }, { status: 400 }),
      ),
    );
    renderDialog();
    fireEvent.click(button('Сохранить'));
    expect((await screen.findByRole('alert')).textContent).toBe('Слишком большой файл');
  });

  it('puts a picked item into its field, marks it, and its shop tile leaves for the shop', async () => {
    catalogue = [
      item('f1', 'frame', true),
      item('f2', 'frame', false),
      item('p1', 'profile_background', true),
    ];
    renderDialog();
    fireEvent.click(await screen.findByTitle('Выбрать «Вещь f1»'));
    expect(screen.getByTitle('Выбрать «Вещь f1»').className).toBe('cosmetic-item is-picked');
    expect(document.querySelector('.avatar-frame')?.getAttribute('src')).toBe('http://img.test/f1.png');

    fireEvent.click(screen.getByTitle('Ещё 1 в магазине'));
    expect(useProfileDialogStore.getState().open).toBe(false);
    expect(useClientStore.getState().activeZone).toBe('shop');
  });

  it('wears a server tag at once and reads the user again', async () => {
    const tagged = (id: string, tag: string) => ({ id, name: `Сервер ${id}`, tag }) as Server;
    useClientStore.setState({ servers: [tagged('s1', 'ABC'), { ...tagged('s2', ''), tag: '' }] });
    service.use(
      http.put(`${API}/users/@me/server-tag`, async ({ request }) => {
        record('PUT', '/users/@me/server-tag', await request.json());
        return new HttpResponse(null, { status: 204 });
      }),
      http.get(`${API}/users/@me`, () => HttpResponse.json({ ...user, server_tag_id: 's1' })),
    );
    renderDialog();
    const options = () =>
      Array.from(document.querySelectorAll('.server-tag-option'), (o) => [o.textContent, o.className]);
    expect(options()).toEqual([
      ['Без тега', 'server-tag-option is-active'],
      ['ABCСервер s1', 'server-tag-option'],
    ]);
    fireEvent.click(screen.getByText('ABC'));
    await waitFor(() => expect(options()[1]?.[1]).toBe('server-tag-option is-active'));
    expect(calls).toEqual([{ method: 'PUT', path: '/users/@me/server-tag', body: { server_id: 's1' } }]);
  });

  it('explains where tags come from when no server has one', () => {
    renderDialog();
    expect(screen.getByText(/Ни на одном из ваших серверов нет тега/)).toBeTruthy();
  });
});

describe('the cosmetics gallery', () => {
  const sections = () =>
    Array.from(document.querySelectorAll('.cosmetics-section'), (section) => ({
      title: section.querySelector('.cosmetics-title')?.textContent,
      grid: section.querySelector('.cosmetics-grid')?.className,
      tiles: Array.from(section.querySelectorAll('.cosmetics-grid > button'), (tile) =>
        tile.getAttribute('title'),
      ),
    }));

  it('orders the sections by kind and shows only owned items, with a shop tile for the rest', async () => {
    catalogue = [
      item('b1', 'banner', false),
      item('b2', 'banner', false),
      item('a1', 'avatar', true),
      item('s1', 'server_icon', true),
    ];
    render(
      <CosmeticsGallery kinds={['banner', 'avatar']} onPick={() => undefined} onShop={() => undefined} />,
    );
    await screen.findByText('Готовые аватарки');
    expect(sections()).toEqual([
      { title: 'Готовые аватарки', grid: 'cosmetics-grid is-avatar', tiles: ['Выбрать «Вещь a1»'] },
      { title: 'Готовые баннеры', grid: 'cosmetics-grid is-banner', tiles: ['Ещё 2 в магазине'] },
    ]);
  });

  it('shows an empty grid under the title for an all-unowned kind without a shop action', async () => {
    catalogue = [item('b1', 'banner', false)];
    render(<CosmeticsGallery kinds={['banner']} onPick={() => undefined} />);
    await screen.findByText('Готовые баннеры');
    expect(sections()).toEqual([{ title: 'Готовые баннеры', grid: 'cosmetics-grid is-banner', tiles: [] }]);
  });

  it.each([
    ['fails', null],
    ['is empty', []],
  ])('draws nothing when the catalogue %s', async (_, answer) => {
    catalogue = answer;
    let asked = false;
    service.use(
      http.get(`${API}/cosmetics`, () => {
        asked = true;
        return answer ? HttpResponse.json(answer) : HttpResponse.json({}, { status: 500 });
      }),
    );
    const { container } = render(<CosmeticsGallery kinds={['avatar']} onPick={() => undefined} />);
    await waitFor(() => expect(asked).toBe(true));
    await act(async () => undefined);
    expect(container.innerHTML).toBe('');
  });
});
