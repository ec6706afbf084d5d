import { useMemo } from 'react';
import { useClientStore } from '../../core/store/ClientStore';
import { useServerStore } from '../../servers/serverStore';
import { authorDisplayCache, type AuthorDisplay } from './authorDisplay';

/** How authors of the active channel are shown, rebuilt when the user, members or roles change. */
export function useAuthors(): (authorId: string) => AuthorDisplay {
  const user = useClientStore((state) => state.user);
  const members = useServerStore((state) => state.members);
  const roles = useServerStore((state) => state.roles);
  return useMemo(() => authorDisplayCache({ user, members, roles }), [user, members, roles]);
}
