// The records the service and the client exchange. Keys stay snake_case as they travel, ids are
// opaque strings and times are ISO 8601 strings. Each record lists the fields the client reads or
// writes; a reader ignores any other field.
import { Type, type Static, type TSchema } from 'typebox';
import { nullable } from './bounds.js';

const Str = Type.String();
const Bool = Type.Boolean();
const Num = Type.Number();
const NullableStr = nullable(Str);

/** An image or file URL; an unset image is an empty string, null or a missing key. */
export const ImageUrl = Type.Optional(NullableStr);
/** ISO 8601 time text. */
export const IsoTime = Str;

/** A list answer. */
export const ListOf = <T extends TSchema>(item: T) => Type.Array(item);

export const TokenPair = Type.Object({ access_token: Str, refresh_token: Str });

export const AuthSession = Type.Object({
  id: Str,
  created_at: IsoTime,
  expires_at: IsoTime,
  rotated_at: nullable(IsoTime),
});

// The service shows these only in development; the sign-in screen shows them when present.
export const RegisterAnswer = Type.Object({ dev_verification_code: Type.Optional(Str) });
export const ResendVerificationAnswer = Type.Object({ dev_code: Type.Optional(Str) });
export const ForgotPasswordAnswer = Type.Object({ dev_reset_token: Type.Optional(Str) });

/** Another person's public look, shared by members, friends and users. */
export const PersonDecor = {
  avatar_url: ImageUrl,
  avatar_frame_url: ImageUrl,
  profile_background_url: ImageUrl,
  server_tag: Type.Optional(NullableStr),
  server_tag_icon_url: ImageUrl,
  server_tag_id: Type.Optional(NullableStr),
};

export const User = Type.Object({
  id: Str,
  username: Str,
  discriminator: Str,
  /** The signed-in user only. */
  email: Type.Optional(Str),
  bio: NullableStr,
  banner_url: ImageUrl,
  profile_frame_url: ImageUrl,
  ...PersonDecor,
  verified: Bool,
  lumeo: Bool,
  /** Profiles. */
  created_at: Type.Optional(IsoTime),
  /** Profiles. */
  server_count: Type.Optional(Num),
});

export const PRESENCE_STATUSES = ['online', 'idle', 'dnd', 'offline'] as const;
export const PresenceStatus = Type.Enum(PRESENCE_STATUSES);

export const Server = Type.Object({
  id: Str,
  name: Str,
  slug: Str,
  description: Str,
  icon_url: ImageUrl,
  banner_url: ImageUrl,
  owner_id: Str,
  verified: Bool,
  discoverable: Bool,
  category: Str,
  tag: Str,
  tag_icon_url: ImageUrl,
});

export const DiscoverEntry = Type.Object({
  id: Str,
  name: Str,
  icon_url: ImageUrl,
  banner_url: ImageUrl,
  description: Str,
  verified: Bool,
  featured: Bool,
  member_count: Num,
  fuel_units: Num,
  category: Str,
  joined: Bool,
});

export const Invite = Type.Object({ code: Str });

export const ServerFuel = Type.Object({
  level: Num,
  units: Num,
  units_to_next_level: nullable(Num),
  my_units: Num,
  my_free_units: Num,
  emoji_slots: Num,
  animated_icon_unlocked: Bool,
  tag_unlocked: Bool,
  tag_icon_unlocked: Bool,
});

export const ServerEmoji = Type.Object({ id: Str, name: Str, image_url: Str });

export const CHANNEL_TYPES = ['text', 'voice', 'category', 'welcome', 'rules'] as const;
export const ChannelType = Type.Enum(CHANNEL_TYPES);

export const Channel = Type.Object({
  id: Str,
  server_id: Str,
  name: Str,
  channel_type: ChannelType,
  position: Num,
  topic: NullableStr,
  slowmode_seconds: Num,
  is_nsfw: Bool,
  allowed_role_ids: Type.Array(Str),
  cover_url: NullableStr,
  welcome_enabled: Bool,
  user_limit: nullable(Num),
});

export const Member = Type.Object({
  user_id: Str,
  username: Str,
  discriminator: Str,
  nickname: NullableStr,
  ...PersonDecor,
  verified: Bool,
  role_ids: Type.Array(Str),
  server_muted: Bool,
  server_deafened: Bool,
});

export const Role = Type.Object({
  id: Str,
  name: Str,
  color: NullableStr,
  position: Num,
  permissions: Num,
});

export const Ban = Type.Object({ user_id: Str, username: Str, discriminator: Str, reason: NullableStr });

export const AuditEntry = Type.Object({
  id: Str,
  actor_id: Str,
  action: Str,
  target_user_id: NullableStr,
  reason: NullableStr,
  created_at: IsoTime,
});

export const ATTACHMENT_KINDS = ['image', 'video', 'audio', 'file'] as const;
export const AttachmentKind = Type.Enum(ATTACHMENT_KINDS);

export const Attachment = Type.Object({
  id: Str,
  file_name: Str,
  content_type: Str,
  size_bytes: Num,
  storage_url: Str,
  kind: AttachmentKind,
});

export const Message = Type.Object({
  id: Str,
  channel_id: Str,
  author_id: Str,
  reply_to_message_id: NullableStr,
  content: Str,
  system_kind: nullable(Type.Literal('member_join')),
  attachments: Type.Array(Attachment),
  created_at: IsoTime,
  updated_at: nullable(IsoTime),
  deleted_at: nullable(IsoTime),
});

export const PinnedMessage = Type.Object({
  message_id: Str,
  channel_id: Str,
  author_id: Str,
  reply_to_message_id: NullableStr,
  content: Str,
  created_at: IsoTime,
  updated_at: nullable(IsoTime),
});

export const ReactionSummary = Type.Object({ emoji_name: Str, count: Num, reacted_by_me: Bool });

export const ReactionUser = Type.Object({ username: Str, discriminator: Str });

export const MentionCount = Type.Object({ channel_id: Str, count: Num });

export const Friend = Type.Object({ id: Str, username: Str, discriminator: Str, ...PersonDecor });

export const BlockedUser = Type.Object({ id: Str, username: Str, discriminator: Str });

export const FriendRequest = Type.Object({
  id: Str,
  requester_id: Str,
  requester_username: Str,
  requester_discriminator: Str,
  recipient_id: Str,
  recipient_username: Str,
  recipient_discriminator: Str,
});

export const DmChannel = Type.Object({
  id: Str,
  /** "group" for a group conversation; any other value is one-to-one. */
  kind: Str,
  name: Type.Optional(NullableStr),
  friend_id: Type.Optional(NullableStr),
  friend_username: Type.Optional(NullableStr),
  friend_discriminator: Type.Optional(NullableStr),
  friend_avatar_url: ImageUrl,
  friend_avatar_frame_url: ImageUrl,
  friend_profile_background_url: ImageUrl,
  friend_server_tag: Type.Optional(NullableStr),
  friend_server_tag_icon_url: ImageUrl,
  friend_server_tag_id: Type.Optional(NullableStr),
});

export const DmMessage = Type.Object({ id: Str, author_id: Str, content: Str, created_at: IsoTime });

export const Sticker = Type.Object({ id: Str, name: Str, image_url: Str });

export const StickerPack = Type.Object({
  id: Str,
  name: Str,
  description: Str,
  cover_url: ImageUrl,
  price_rub: Num,
  owned: Bool,
  lumeo_only: Bool,
  featured: Bool,
  stickers: Type.Array(Sticker),
});

export const COSMETIC_KINDS = [
  'avatar',
  'frame',
  'banner',
  'profile_background',
  'profile_frame',
  'tag_icon',
  'server_icon',
] as const;
export const CosmeticKind = Type.Enum(COSMETIC_KINDS);

export const Cosmetic = Type.Object({
  id: Str,
  kind: CosmeticKind,
  name: Str,
  image_url: ImageUrl,
  price_rub: Num,
  owned: Bool,
  lumeo_only: Bool,
  featured: Bool,
});

export const AD_PLACEMENTS = ['client_home', 'shop_main'] as const;

export const SiteAd = Type.Object({
  format: Str,
  image_url: ImageUrl,
  title: Str,
  body: Str,
  cta_label: Type.Optional(NullableStr),
  cta_url: Type.Optional(NullableStr),
});

export const SupportMessage = Type.Object({
  id: Str,
  /** "staff" for the support team; anything else is the user. */
  author_kind: Str,
  body: Str,
});

export const SupportThread = Type.Object({
  ticket: Type.Object({ public_token: Str, status: Str, subject: Str }),
  messages: Type.Array(SupportMessage),
});

export const Announcement = Type.Object({ id: Str, title: Str, body: Str, severity: Str });

export const SoundOverride = Type.Object({ event: Str, url: Str });

export const ClientBootstrap = Type.Object({
  announcements: Type.Array(Announcement),
  /** Any JSON value, kept as it came. */
  feature_flags: Type.Unknown({ default: {} }),
  sounds: Type.Optional(Type.Array(SoundOverride)),
});

export const VoiceToken = Type.Object({ url: Str, token: Str });

export const ScreenToken = Type.Object({ url: Str, token: Str, max_height: Num, max_fps: Num });

export const PAYMENT_ITEM_TYPES = ['sticker_pack', 'cosmetic', 'lumeo', 'fuel'] as const;

export const PaymentLink = Type.Object({ confirmation_url: Str });

export const GameInfo = Type.Object({ name: Str, cover_url: ImageUrl });

export const UploadedFile = Type.Object({ url: Str });

/** A refused or failed request; `message` reaches the user unchanged. */
export const ErrorBody = Type.Object({ error: Type.Object({ message: Str }) });

export type ImageUrl = string | null | undefined;
export type IsoTime = string;
export type TokenPair = Static<typeof TokenPair>;
export type AuthSession = Static<typeof AuthSession>;
export type RegisterAnswer = Static<typeof RegisterAnswer>;
export type ResendVerificationAnswer = Static<typeof ResendVerificationAnswer>;
export type ForgotPasswordAnswer = Static<typeof ForgotPasswordAnswer>;
export type User = Static<typeof User>;
export type PresenceStatus = Static<typeof PresenceStatus>;
export type Server = Static<typeof Server>;
export type DiscoverEntry = Static<typeof DiscoverEntry>;
export type Invite = Static<typeof Invite>;
export type ServerFuel = Static<typeof ServerFuel>;
export type ServerEmoji = Static<typeof ServerEmoji>;
export type ChannelType = Static<typeof ChannelType>;
export type Channel = Static<typeof Channel>;
export type Member = Static<typeof Member>;
export type Role = Static<typeof Role>;
export type Ban = Static<typeof Ban>;
export type AuditEntry = Static<typeof AuditEntry>;
export type AttachmentKind = Static<typeof AttachmentKind>;
export type Attachment = Static<typeof Attachment>;
export type Message = Static<typeof Message>;
export type PinnedMessage = Static<typeof PinnedMessage>;
export type ReactionSummary = Static<typeof ReactionSummary>;
export type ReactionUser = Static<typeof ReactionUser>;
export type MentionCount = Static<typeof MentionCount>;
export type Friend = Static<typeof Friend>;
export type BlockedUser = Static<typeof BlockedUser>;
export type FriendRequest = Static<typeof FriendRequest>;
export type DmChannel = Static<typeof DmChannel>;
export type DmMessage = Static<typeof DmMessage>;
export type Sticker = Static<typeof Sticker>;
export type StickerPack = Static<typeof StickerPack>;
export type CosmeticKind = Static<typeof CosmeticKind>;
export type Cosmetic = Static<typeof Cosmetic>;
export type AdPlacement = (typeof AD_PLACEMENTS)[number];
export type SiteAd = Static<typeof SiteAd>;
export type SupportMessage = Static<typeof SupportMessage>;
export type SupportThread = Static<typeof SupportThread>;
export type Announcement = Static<typeof Announcement>;
export type SoundOverride = Static<typeof SoundOverride>;
export type ClientBootstrap = Static<typeof ClientBootstrap>;
export type VoiceToken = Static<typeof VoiceToken>;
export type ScreenToken = Static<typeof ScreenToken>;
export type PaymentItemType = (typeof PAYMENT_ITEM_TYPES)[number];
export type PaymentLink = Static<typeof PaymentLink>;
export type GameInfo = Static<typeof GameInfo>;
export type ErrorBody = Static<typeof ErrorBody>;
