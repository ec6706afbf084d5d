import { cosmetics, serverFuel } from '../../core/api';
import type { Cosmetic, ServerFuel } from '../../core/api';

export interface ProfileExtras {
  /** Null while unknown or when the level could not be read. */
  fuel: ServerFuel | null;
  serverIcons: Cosmetic[];
  tagIcons: Cosmetic[];
}

export const NO_EXTRAS: ProfileExtras = { fuel: null, serverIcons: [], tagIcons: [] };

/** The level and the ready-made images the user owns; a failure of either leaves that part empty. */
export async function loadProfileExtras(token: string, serverId: string): Promise<ProfileExtras> {
  const [fuel, owned] = await Promise.all([
    serverFuel(token, serverId).catch(() => null),
    cosmetics(token)
      .then((all) => all.filter((cosmetic) => cosmetic.owned))
      .catch(() => []),
  ]);
  return {
    fuel,
    serverIcons: owned.filter((cosmetic) => cosmetic.kind === 'server_icon'),
    tagIcons: owned.filter((cosmetic) => cosmetic.kind === 'tag_icon'),
  };
}
