import type { Cosmetic, User, UserUpdate } from '../api';

/** The five images the dialog edits, by the user record's keys. */
export interface ProfileImages {
  avatar_url: string;
  banner_url: string;
  avatar_frame_url: string;
  profile_background_url: string;
  profile_frame_url: string;
}

export function profileImagesOf(user: User | null): ProfileImages {
  return {
    avatar_url: user?.avatar_url ?? '',
    banner_url: user?.banner_url ?? '',
    avatar_frame_url: user?.avatar_frame_url ?? '',
    profile_background_url: user?.profile_background_url ?? '',
    profile_frame_url: user?.profile_frame_url ?? '',
  };
}

/** All five go out trimmed on every save; an empty text takes that image off. */
export function profileImageChanges(images: ProfileImages): UserUpdate {
  return {
    avatar_url: images.avatar_url.trim(),
    banner_url: images.banner_url.trim(),
    avatar_frame_url: images.avatar_frame_url.trim(),
    profile_background_url: images.profile_background_url.trim(),
    profile_frame_url: images.profile_frame_url.trim(),
  };
}

const FIELD_OF_KIND: Partial<Record<Cosmetic['kind'], keyof ProfileImages>> = {
  avatar: 'avatar_url',
  frame: 'avatar_frame_url',
  profile_background: 'profile_background_url',
  profile_frame: 'profile_frame_url',
  banner: 'banner_url',
};

/** The images after picking a ready-made item; kinds the dialog does not edit change nothing. */
export function withPickedCosmetic(images: ProfileImages, item: Cosmetic): ProfileImages {
  const field = FIELD_OF_KIND[item.kind];
  return field ? { ...images, [field]: item.image_url } : images;
}
