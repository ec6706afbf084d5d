import type { ComponentType } from 'react';
import type { User } from '../../core/api';

// The profile dialog's server-zone sections belong to the roles and moderation features; the
// application root fills them here at start-up. Until then they draw nothing.

export interface ProfileSectionProps {
  /** The user whose profile is open. */
  user: User;
}

export interface ProfileSections {
  Roles: ComponentType<ProfileSectionProps>;
  Moderation: ComponentType<ProfileSectionProps>;
}

const Nothing = () => null;

export const profileSections: ProfileSections = { Roles: Nothing, Moderation: Nothing };

/** Fills some of the sections; answers the function that puts the previous ones back. */
export function fillProfileSections(sections: Partial<ProfileSections>): () => void {
  const previous = { ...profileSections };
  Object.assign(profileSections, sections);
  return () => Object.assign(profileSections, previous);
}
