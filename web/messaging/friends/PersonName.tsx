import { openProfile } from '../../core/userProfile';

export interface PersonNameProps {
  userId: string;
  username: string;
  discriminator: string;
}

/** A name and discriminator that opens the person's profile. */
export function PersonName({ userId, username, discriminator }: PersonNameProps) {
  return (
    <button type="button" className="person-name" onClick={() => void openProfile(userId)}>
      <strong>{username}</strong>
      <span className="person-discriminator">#{discriminator}</span>
    </button>
  );
}
