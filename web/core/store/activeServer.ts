import { sameId } from '../ids';

/** The server that becomes active when the server list arrives: the stored one if listed, else the first. */
export function chooseActiveServer(
  servers: readonly { id: string }[],
  storedId: string | null,
): string | null {
  const stored = servers.find((server) => sameId(server.id, storedId));
  return stored?.id ?? servers[0]?.id ?? null;
}
