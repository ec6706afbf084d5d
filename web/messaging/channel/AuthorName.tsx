import { BadgeCheck } from 'lucide-react';
import { sameId } from '../../core/ids';
import { useClientStore } from '../../core/store';
import { ServerTagChip } from '../../core/ui';
import { openServer } from '../../servers/serversController';
import type { AuthorDisplay } from '../channelState';
import { openProfile } from '../../core/userProfile';

export function AuthorButton({ authorId, author }: { authorId: string; author: AuthorDisplay }) {
  return (
    <button
      type="button"
      className="message-author"
      style={author.color ? { color: author.color } : undefined}
      onClick={() => void openProfile(authorId)}
    >
      {author.name}
    </button>
  );
}

function AuthorTag({ author }: { author: AuthorDisplay }) {
  const serverId = author.serverTagServerId;
  const listed = useClientStore(
    (state) => serverId !== null && state.servers.some((server) => sameId(server.id, serverId)),
  );
  if (!author.serverTag) return null;
  return (
    <ServerTagChip
      tag={author.serverTag}
      iconUrl={author.serverTagIconUrl}
      onOpenServer={listed && serverId ? () => openServer(serverId) : undefined}
    />
  );
}

/** Name, verified badge and server tag, as the header line of a full row shows them. */
export function AuthorIdentity({ authorId, author }: { authorId: string; author: AuthorDisplay }) {
  return (
    <>
      <AuthorButton authorId={authorId} author={author} />
      {author.verified && <BadgeCheck className="verified-badge" size={14} aria-label="Верифицирован" />}
      <AuthorTag author={author} />
    </>
  );
}
