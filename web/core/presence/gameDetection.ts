import { lookupGame } from '../api';
import { hasImage, type GameInfo } from '../api';
import { invoke, isInsideHost, type RunningProcess } from '../host';
import { createRequestLine, type AnswerGuard } from '../lateAnswers';
import { pickRunningGame, sameGameName } from './knownGames';
import { setDetectedGame, useOwnPresenceStore, type DetectedGame } from './presenceStore';

export const GAME_SCAN_INTERVAL_MS = 15_000;

export interface GameDetectionPorts {
  insideHost(): boolean;
  listProcesses(): Promise<RunningProcess[]>;
  lookup(name: string): Promise<GameInfo | null>;
}

const hostPorts: GameDetectionPorts = {
  insideHost: isInsideHost,
  listProcesses: () => invoke('list_running_processes'),
  lookup: lookupGame,
};

function acceptedCover(game: string, info: GameInfo | null): string | null {
  if (info === null || !hasImage(info.cover_url)) return null;
  return sameGameName(game, info.name) ? info.cover_url : null;
}

/** One scan: the game of the running programs with its cover, or null when none runs. */
export async function scanForGame(ports: GameDetectionPorts): Promise<DetectedGame | null> {
  const processes = await ports.listProcesses().catch(() => []);
  const game = pickRunningGame(Array.isArray(processes) ? processes : []);
  if (game === null) return null;
  const info = await ports.lookup(game).catch(() => null);
  // The table's name is shown, never the service's: the lookup only decorates it with a cover.
  return { name: game, coverUrl: acceptedCover(game, info) };
}

/**
 * Scans at once and every 15 s while detection is on, inside the host only. Scans may overlap on
 * a slow host; each applies its result when it arrives unless detection stopped in between, and
 * stopping clears the game at once.
 */
export function startGameDetection(ports: GameDetectionPorts = hostPorts): () => void {
  // Each time detection is switched on or off starts a new run; a scan of an earlier one is dropped.
  const runs = createRequestLine();
  let timer: ReturnType<typeof setInterval> | undefined;

  const scan = (isCurrentRun: AnswerGuard) => {
    void scanForGame(ports).then((game) => {
      if (isCurrentRun()) setDetectedGame(game);
    });
  };
  const stop = () => {
    runs.retire();
    clearInterval(timer);
    timer = undefined;
    setDetectedGame(null);
  };
  const follow = (enabled: boolean) => {
    stop();
    if (!enabled || !ports.insideHost()) return;
    const isCurrentRun = runs.current();
    scan(isCurrentRun);
    timer = setInterval(() => scan(isCurrentRun), GAME_SCAN_INTERVAL_MS);
  };

  follow(useOwnPresenceStore.getState().gameDetection);
  const unsubscribe = useOwnPresenceStore.subscribe((state, previous) => {
    if (state.gameDetection !== previous.gameDetection) follow(state.gameDetection);
  });
  return () => {
    unsubscribe();
    stop();
  };
}
