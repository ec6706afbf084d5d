import { useMemo } from 'react';
import { sameId } from '../../core/ids';
import { useClientStore } from '../../core/store';
import { personName } from '../../servers/moderation';
import { useModerationStore } from '../../servers/moderation';
import { useServerStore } from '../../servers/serverStore';
import { authorDisplayCache, type AuthorDisplay } from './authorDisplay';

/** How authors of the active channel are shown, rebuilt when the user, members or roles change. */
export function useAuthors(): (authorId: string) => AuthorDisplay {
  const user = useClientStore((state) => state.user);
  const members = useServerStore((state) => state.members);
  const roles = useServerStore((state) => state.roles);
  return useMemo(() => authorDisplayCache({ user, members, roles }), [user, members, roles]);
}

/** Names for lists of found messages, which also name people no longer on the server: the
 * active server's ban list, once loaded, is the only place their names remain. */
export function useAuthorLabel(): (authorId: string) => string {
  const ownUser = useClientStore((state) => state.user);
  const members = useServerStore((state) => state.members);
  const bans = useModerationStore((state) => state.bans);
  const bansServerId = useModerationStore((state) => state.bansServerId);
  const activeServerId = useClientStore((state) => state.activeServerId);
  return useMemo(() => {
    const people = { ownUser, members, bans: sameId(bansServerId, activeServerId) ? bans : [] };
    return (authorId: string) => personName(authorId, people);
  }, [ownUser, members, bans, bansServerId, activeServerId]);
}
