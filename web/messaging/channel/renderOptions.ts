import type { Member, Role, ServerEmoji, User } from '../../core/api';
import type { RenderOptions } from '../renderer';

export interface RenderSources {
  user: User | null;
  members: readonly Member[];
  roles: readonly Role[];
  emojis: readonly ServerEmoji[];
}

/** The renderer's resolvers for message rows; the renderer hands ids and names in lower case. */
export function messageRenderOptions({ user, members, roles, emojis }: RenderSources): RenderOptions {
  const memberNames = new Map(
    members.map((member) => [member.user_id.toLowerCase(), member.nickname || member.username]),
  );
  const roleById = new Map(
    roles.filter((role) => role.name !== '@everyone').map((role) => [role.id.toLowerCase(), role]),
  );
  const emojiByName = new Map(emojis.map((emoji) => [emoji.name.toLowerCase(), emoji.image_url]));
  const ownId = user?.id.toLowerCase() ?? null;
  return {
    resolveMention: (userId) => (userId === ownId ? user!.username : memberNames.get(userId)),
    resolveRoleMention: (roleId) => {
      const role = roleById.get(roleId);
      return role ? { name: role.name, color: role.color } : null;
    },
    resolveEmoji: (name) => emojiByName.get(name),
    compactImages: true,
  };
}
