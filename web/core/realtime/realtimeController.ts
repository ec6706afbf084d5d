// Keeps exactly one `RealtimeConnection` for the current access token and runs the typing sweep.
import { accessTokenOf } from '../auth';
import { useClientStore, type ClientState } from '../store';
import { RealtimeConnection } from './RealtimeConnection';
import { useConnectionStore } from './connectionStore';
import { startTypingSweep } from '../presence';

/**
 * Starts following the access token (call once when the application root mounts); answers the
 * stopper. `checkSession` runs when the gateway refuses the token: a refresh that the service
 * refuses too ends the session, one that succeeds replaces the token and so the connection.
 */
export function startRealtime(checkSession: () => void = () => undefined): () => void {
  let token: string | null = null;
  let connection: RealtimeConnection | null = null;

  const follow = (state: ClientState) => {
    const next = accessTokenOf(state);
    if (next === token) return;
    token = next;
    connection?.stop();
    connection = null;
    if (next) {
      connection = new RealtimeConnection(next, checkSession);
      connection.start();
    } else {
      useConnectionStore.getState().setStatus('offline');
    }
  };

  follow(useClientStore.getState());
  const unsubscribe = useClientStore.subscribe(follow);
  const stopTypingSweep = startTypingSweep();
  return () => {
    unsubscribe();
    stopTypingSweep();
    connection?.stop();
    useConnectionStore.getState().setStatus('offline');
  };
}
