import type { Member, Role, User } from '../../core/api';
import { sameId } from '../../core/ids';
import { hierarchyList, highestRoleColor } from '../../servers/roles';

/** What a message row shows about its author. */
export interface AuthorDisplay {
  name: string;
  avatarUrl: string | null;
  frameUrl: string | null;
  nameplateUrl: string | null;
  color: string | null;
  verified: boolean;
  serverTag: string | null;
  serverTagIconUrl: string | null;
  serverTagServerId: string | null;
}

export const UNKNOWN_AUTHOR_NAME = 'Участник';

export interface AuthorSources {
  user: User | null;
  members: readonly Member[];
  roles: readonly Role[];
}

function decor(person: User | Member, color: string | null): AuthorDisplay {
  return {
    name: person.username,
    avatarUrl: person.avatar_url || null,
    frameUrl: person.avatar_frame_url || null,
    nameplateUrl: person.profile_background_url || null,
    color,
    verified: person.verified,
    serverTag: person.server_tag || null,
    serverTagIconUrl: person.server_tag_icon_url || null,
    serverTagServerId: person.server_tag_id || null,
  };
}

const unknownAuthor: AuthorDisplay = {
  name: UNKNOWN_AUTHOR_NAME,
  avatarUrl: null,
  frameUrl: null,
  nameplateUrl: null,
  color: null,
  verified: false,
  serverTag: null,
  serverTagIconUrl: null,
  serverTagServerId: null,
};

export function authorDisplay(authorId: string, { user, members, roles }: AuthorSources): AuthorDisplay {
  const member = members.find((candidate) => sameId(candidate.user_id, authorId));
  const color = member ? highestRoleColor(hierarchyList(roles), member.role_ids) : null;
  if (user && sameId(user.id, authorId)) return decor(user, color);
  return member ? decor(member, color) : unknownAuthor;
}

/** One display per author, so rows of the same author share the same object between renders. */
export function authorDisplayCache(sources: AuthorSources): (authorId: string) => AuthorDisplay {
  const cache = new Map<string, AuthorDisplay>();
  return (authorId) => {
    const key = authorId.toLowerCase();
    let display = cache.get(key);
    if (!display) {
      display = authorDisplay(authorId, sources);
      cache.set(key, display);
    }
    return display;
  };
}
