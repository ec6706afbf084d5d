import type { ReactNode } from 'react';

/** A resolved user mention: a bare name, or a name with the colour of the member's top role. */
export type ResolvedMention = string | { name: string; color?: string | null };

export interface ResolvedRole {
  name: string;
  color?: string | null;
}

/** Options for one render call; every resolver receives the id or name in lower case. */
export interface RenderOptions {
  resolveMention?: (userId: string) => ResolvedMention | null | undefined;
  resolveRoleMention?: (roleId: string) => ResolvedRole | null | undefined;
  resolveEmoji?: (name: string) => string | null | undefined;
  compactImages?: boolean;
}

export type RenderedText = ReactNode[];
