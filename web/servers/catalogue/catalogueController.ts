import { discoverServers, joinDiscoverableServer } from '../../core/api';
import type { DiscoverEntry } from '../../core/api';
import { errorText } from '../../core/api';
import { requireAccessToken } from '../../core/auth';
import { createRequestLine, type AnswerGuard } from '../../core/lateAnswers';
import { addServer, openServer } from '../serversController';
import { initialCatalogueState, useCatalogueStore, type CatalogueTab } from './catalogueStore';

/** Typing waits this long for the next key before the catalogue is asked. */
export const SEARCH_DEBOUNCE_MS = 350;

let pendingLoad: ReturnType<typeof setTimeout> | undefined;
/** Every change starts a load, so only the answer for the latest tab and text is shown. */
const loads = createRequestLine();

function cancelPendingLoad(): void {
  if (pendingLoad !== undefined) clearTimeout(pendingLoad);
  pendingLoad = undefined;
}

async function load(tab: CatalogueTab, query: string, isLatest: AnswerGuard): Promise<void> {
  try {
    const entries = await discoverServers(requireAccessToken(), tab, query.trim());
    if (isLatest()) useCatalogueStore.setState({ listing: { status: 'loaded', entries } });
  } catch (error) {
    if (!isLatest()) return;
    useCatalogueStore.setState({
      listing: { status: 'failed', error: errorText(error, 'Не удалось загрузить каталог') },
    });
  }
}

/** Reloads for the current tab and text: at once for an empty text, else after the debounce. */
function reload(): void {
  cancelPendingLoad();
  const isLatest = loads.next();
  const { tab, query } = useCatalogueStore.getState();
  useCatalogueStore.setState({ listing: { status: 'loading' } });
  if (query === '') {
    void load(tab, query, isLatest);
    return;
  }
  pendingLoad = setTimeout(() => {
    pendingLoad = undefined;
    void load(tab, query, isLatest);
  }, SEARCH_DEBOUNCE_MS);
}

export function openCatalogue(): void {
  useCatalogueStore.setState(initialCatalogueState);
  reload();
}

/** Drops the pending search and ignores answers still on their way. */
export function closeCatalogue(): void {
  cancelPendingLoad();
  loads.retire();
}

export function chooseCatalogueTab(tab: CatalogueTab): void {
  if (tab === useCatalogueStore.getState().tab) return;
  useCatalogueStore.setState({ tab });
  reload();
}

export function searchCatalogue(query: string): void {
  useCatalogueStore.setState({ query });
  reload();
}

function setJoining(serverId: string, joining: boolean): void {
  const { joiningIds } = useCatalogueStore.getState();
  useCatalogueStore.setState({
    joiningIds: joining ? [...joiningIds, serverId] : joiningIds.filter((id) => id !== serverId),
  });
}

/** Opens a server the user is in; joins one they are not in first. */
export async function enterCatalogueServer(entry: DiscoverEntry): Promise<void> {
  if (entry.joined) {
    openServer(entry.id);
    return;
  }
  if (useCatalogueStore.getState().joiningIds.includes(entry.id)) return;
  setJoining(entry.id, true);
  useCatalogueStore.setState({ joinError: null });
  try {
    const server = await joinDiscoverableServer(requireAccessToken(), entry.id);
    addServer(server);
    openServer(server.id);
  } catch (error) {
    useCatalogueStore.setState({ joinError: errorText(error, 'Не удалось вступить') });
  } finally {
    setJoining(entry.id, false);
  }
}
