import { act, fireEvent, render, screen } from '@testing-library/react';
import { HttpResponse } from 'msw';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import type { DiscoverEntry } from '../../core/api/records';
import { fakeService } from '../../core/api/fakeService';
import { useClientStore } from '../../core/store/ClientStore';
import { resetServerStores, serverRecord, signedInWithServer } from '../testing/fixtures';
import { CatalogueOverlay } from './CatalogueOverlay';

const service = fakeService();

const discoverRequests = () =>
  service.requests.filter((request) => request.url.pathname.endsWith('/servers/discover'));

function entry(id: string, changes: Partial<DiscoverEntry> = {}): DiscoverEntry {
  return {
    id,
    name: `Сервер ${id}`,
    description: '',
    verified: false,
    featured: false,
    member_count: 1,
    fuel_units: 0,
    category: '',
    joined: false,
    ...changes,
  };
}

beforeEach(() => {
  resetServerStores();
  signedInWithServer('u1');
});

afterEach(() => vi.useRealTimers());

it('sends one request for five keystrokes typed within the debounce, with the trimmed text', async () => {
  service.answer(() => HttpResponse.json([]));
  render(<CatalogueOverlay />);
  await vi.waitFor(() => expect(discoverRequests()).toHaveLength(1));
  // Only the debounce runs on fake time; the requests themselves need the real clock.
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
  const search = screen.getByPlaceholderText('Найти сервер по названию');
  for (const text of ['к', 'кл', 'клу', 'клуб', 'клуб ']) {
    fireEvent.change(search, { target: { value: text } });
    act(() => void vi.advanceTimersByTime(60));
  }
  expect(discoverRequests()).toHaveLength(1);
  act(() => void vi.advanceTimersByTime(350));
  vi.useRealTimers();
  await vi.waitFor(() => expect(discoverRequests()).toHaveLength(2));
  const query = discoverRequests()[1]!.url.searchParams;
  expect([query.get('tab'), query.get('q')]).toEqual(['recommended', 'клуб']);
  expect(await screen.findByText('Ничего не нашлось — попробуйте другой запрос.')).toBeTruthy();
});

it('reloads at once on a tab change and says when the tab is empty or failed', async () => {
  service.answer(({ url }) =>
    url.searchParams.get('tab') === 'popular'
      ? HttpResponse.json({ error: { message: 'Каталог недоступен' } }, { status: 503 })
      : HttpResponse.json([]),
  );
  render(<CatalogueOverlay />);
  expect(await screen.findByText(/Здесь пока пусто/)).toBeTruthy();
  fireEvent.click(screen.getByRole('tab', { name: 'Популярные' }));
  expect(await screen.findByText('Каталог недоступен')).toBeTruthy();
  expect(discoverRequests().map((request) => request.url.searchParams.get('tab'))).toEqual([
    'recommended',
    'popular',
  ]);
});

it('joins a server from its card, adds it and opens it; a joined one only opens', async () => {
  const joined = serverRecord('s9', { name: 'Новый' });
  service.answer(({ method }) =>
    method === 'POST'
      ? HttpResponse.json(joined)
      : HttpResponse.json([entry('s9', { member_count: 21, fuel_units: 3 }), entry('s1', { joined: true })]),
  );
  useClientStore.setState({ activeZone: 'discover' });
  render(<CatalogueOverlay />);
  expect(await screen.findByText('21 участник')).toBeTruthy();
  fireEvent.click(screen.getByRole('button', { name: 'Вступить' }));
  await vi.waitFor(() => expect(useClientStore.getState().activeServerId).toBe('s9'));
  expect(useClientStore.getState().servers.map((server) => server.id)).toEqual(['s1', 's9']);
  expect(useClientStore.getState().activeZone).toBe('server');
  expect(service.requests.at(-1)?.url.pathname).toMatch(/\/servers\/s9\/join$/);

  fireEvent.click(screen.getByRole('button', { name: 'Открыть' }));
  expect(useClientStore.getState().activeServerId).toBe('s1');
});
