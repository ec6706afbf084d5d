export interface MentionTarget {
  userId: string | null;
  username: string | null;
  /** The roles the user holds in the active server. */
  ownRoleIds: readonly string[];
  suppressMassMentions: boolean;
}

/** Whether the content names the user, a role the user holds, or (unless suppressed) everyone. */
export function isMention(content: string, target: MentionTarget): boolean {
  const text = content.toLowerCase();
  const tokens = [
    ...(target.userId ? [`<@${target.userId.toLowerCase()}>`] : []),
    ...(target.username ? [`@${target.username.toLowerCase()}`] : []),
    ...target.ownRoleIds.map((roleId) => `<@&${roleId.toLowerCase()}>`),
    ...(target.suppressMassMentions ? [] : ['@everyone', '@here']),
  ];
  return tokens.some((token) => text.includes(token));
}
