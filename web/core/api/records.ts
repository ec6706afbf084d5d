// The records the service exchanges with the client. Keys stay snake_case as they travel, ids are
// opaque strings and times are ISO 8601 strings. Only the fields the client reads or writes are
// listed; the service may send more.

/** An image or file URL; an unset image arrives as an empty string, null or a missing key. */
export type ImageUrl = string | null | undefined;

/** ISO 8601 time text. */
export type IsoTime = string;

export interface TokenPair {
  access_token: string;
  refresh_token: string;
}

export interface AuthSession {
  id: string;
  created_at: IsoTime;
  expires_at: IsoTime;
  rotated_at: IsoTime | null;
}

export interface RegisterAnswer {
  dev_verification_code?: string;
}

export interface ResendVerificationAnswer {
  dev_code?: string;
}

export interface ForgotPasswordAnswer {
  dev_reset_token?: string;
}

/** The fields of another person's public look, shared by members, friends and users. */
export interface PersonDecor {
  avatar_url?: ImageUrl;
  avatar_frame_url?: ImageUrl;
  profile_background_url?: ImageUrl;
  server_tag?: string | null;
  server_tag_icon_url?: ImageUrl;
  server_tag_id?: string | null;
}

export interface User extends PersonDecor {
  id: string;
  username: string;
  discriminator: string;
  /** Present for the signed-in user only. */
  email?: string;
  bio: string | null;
  banner_url?: ImageUrl;
  profile_frame_url?: ImageUrl;
  verified: boolean;
  lumeo: boolean;
  /** Present on profiles. */
  created_at?: IsoTime;
  /** Present on profiles. */
  server_count?: number;
}

/** The profile fields the signed-in user may change; only the changed ones are sent. */
export type UserUpdate = Partial<
  Pick<
    User,
    | 'username'
    | 'bio'
    | 'avatar_url'
    | 'banner_url'
    | 'avatar_frame_url'
    | 'profile_background_url'
    | 'profile_frame_url'
  >
> &
  Record<string, unknown>;

export type PresenceStatus = 'online' | 'idle' | 'dnd' | 'offline';

export interface PresenceUpdate {
  activity_name: string | null;
  streaming: boolean;
  status: PresenceStatus;
}

export interface Server {
  id: string;
  name: string;
  slug: string;
  description: string;
  icon_url?: ImageUrl;
  banner_url?: ImageUrl;
  owner_id: string;
  verified: boolean;
  discoverable: boolean;
  category: string;
  tag: string;
  tag_icon_url?: ImageUrl;
}

export type ServerUpdate = Partial<
  Pick<
    Server,
    | 'name'
    | 'slug'
    | 'description'
    | 'icon_url'
    | 'banner_url'
    | 'discoverable'
    | 'category'
    | 'tag'
    | 'tag_icon_url'
  >
>;

export interface DiscoverEntry {
  id: string;
  name: string;
  icon_url?: ImageUrl;
  banner_url?: ImageUrl;
  description: string;
  verified: boolean;
  featured: boolean;
  member_count: number;
  fuel_units: number;
  category: string;
  joined: boolean;
}

export interface Invite {
  code: string;
}

export interface ServerFuel {
  level: number;
  units: number;
  units_to_next_level: number | null;
  my_units: number;
  my_free_units: number;
  emoji_slots: number;
  animated_icon_unlocked: boolean;
  tag_unlocked: boolean;
  tag_icon_unlocked: boolean;
}

export interface ServerEmoji {
  id: string;
  name: string;
  image_url: string;
}

export type ChannelType = 'text' | 'voice' | 'category' | 'welcome' | 'rules';

export interface Channel {
  id: string;
  server_id: string;
  name: string;
  channel_type: ChannelType;
  position: number;
  topic: string | null;
  slowmode_seconds: number;
  is_nsfw: boolean;
  allowed_role_ids: string[];
  cover_url: string | null;
  welcome_enabled: boolean;
  user_limit: number | null;
}

export type ChannelUpdate = Partial<
  Pick<
    Channel,
    | 'name'
    | 'topic'
    | 'slowmode_seconds'
    | 'is_nsfw'
    | 'allowed_role_ids'
    | 'cover_url'
    | 'welcome_enabled'
    | 'user_limit'
    | 'position'
  >
>;

export interface Member extends PersonDecor {
  user_id: string;
  username: string;
  discriminator: string;
  nickname: string | null;
  verified: boolean;
  role_ids: string[];
  server_muted: boolean;
  server_deafened: boolean;
}

export interface Role {
  id: string;
  name: string;
  color: string | null;
  position: number;
  permissions: number;
}

/** `updateRole` changes one field at a time. */
export type RoleChange =
  { name: string } | { color: string | null } | { permissions: number } | { position: number };

export interface Ban {
  user_id: string;
  username: string;
  discriminator: string;
  reason: string | null;
}

export interface AuditEntry {
  id: string;
  actor_id: string;
  action: string;
  target_user_id: string | null;
  reason: string | null;
  created_at: IsoTime;
}

export type AttachmentKind = 'image' | 'video' | 'audio' | 'file';

export interface Attachment {
  id: string;
  file_name: string;
  content_type: string;
  size_bytes: number;
  storage_url: string;
  kind: AttachmentKind;
}

/** An attachment as the client sends it with a new message. */
export type NewAttachment = Omit<Attachment, 'id'>;

export interface Message {
  id: string;
  channel_id: string;
  author_id: string;
  reply_to_message_id: string | null;
  content: string;
  system_kind: 'member_join' | null;
  attachments: Attachment[];
  created_at: IsoTime;
  updated_at: IsoTime | null;
  deleted_at: IsoTime | null;
}

export interface PinnedMessage {
  message_id: string;
  channel_id: string;
  author_id: string;
  reply_to_message_id: string | null;
  content: string;
  created_at: IsoTime;
  updated_at: IsoTime | null;
}

export interface ReactionSummary {
  emoji_name: string;
  count: number;
  reacted_by_me: boolean;
}

export interface ReactionUser {
  username: string;
  discriminator: string;
}

export interface MentionCount {
  channel_id: string;
  count: number;
}

export interface Friend extends PersonDecor {
  id: string;
  username: string;
  discriminator: string;
}

export interface BlockedUser {
  id: string;
  username: string;
  discriminator: string;
}

export interface FriendRequest {
  id: string;
  requester_id: string;
  requester_username: string;
  requester_discriminator: string;
  recipient_id: string;
  recipient_username: string;
  recipient_discriminator: string;
}

export interface DmChannel {
  id: string;
  /** "group" for a group conversation; any other value is one-to-one. */
  kind: string;
  name?: string | null;
  friend_id?: string | null;
  friend_username?: string | null;
  friend_discriminator?: string | null;
  friend_avatar_url?: ImageUrl;
  friend_avatar_frame_url?: ImageUrl;
  friend_profile_background_url?: ImageUrl;
  friend_server_tag?: string | null;
  friend_server_tag_icon_url?: ImageUrl;
  friend_server_tag_id?: string | null;
}

export interface DmMessage {
  id: string;
  author_id: string;
  content: string;
  created_at: IsoTime;
}

export interface Sticker {
  id: string;
  name: string;
  image_url: string;
}

export interface StickerPack {
  id: string;
  name: string;
  description: string;
  cover_url?: ImageUrl;
  price_rub: number;
  owned: boolean;
  lumeo_only: boolean;
  featured: boolean;
  stickers: Sticker[];
}

export type CosmeticKind =
  'avatar' | 'frame' | 'banner' | 'profile_background' | 'profile_frame' | 'tag_icon' | 'server_icon';

export interface Cosmetic {
  id: string;
  kind: CosmeticKind;
  name: string;
  image_url: string;
  price_rub: number;
  owned: boolean;
  lumeo_only: boolean;
  featured: boolean;
}

export type AdPlacement = 'client_home' | 'shop_main';

export interface SiteAd {
  format: string;
  image_url?: ImageUrl;
  title: string;
  body: string;
  cta_label?: string | null;
  cta_url?: string | null;
}

export interface NewSupportTicket {
  email: string;
  name: string;
  category: string;
  subject: string;
  message: string;
}

export interface SupportMessage {
  id: string;
  /** "staff" for the support team; anything else is the user. */
  author_kind: string;
  body: string;
}

export interface SupportThread {
  ticket: { public_token: string; status: string; subject: string };
  messages: SupportMessage[];
}

export interface Announcement {
  id: string;
  title: string;
  body: string;
  severity: string;
}

export interface SoundOverride {
  event: string;
  url: string;
}

export interface ClientBootstrap {
  announcements: Announcement[];
  feature_flags: unknown;
  sounds?: SoundOverride[];
}

export interface VoiceToken {
  url: string;
  token: string;
}

export interface ScreenToken {
  url: string;
  token: string;
  max_height: number;
  max_fps: number;
}

export type PaymentItemType = 'sticker_pack' | 'cosmetic' | 'lumeo' | 'fuel';

export interface PaymentLink {
  confirmation_url: string;
}

export interface GameInfo {
  name: string;
  cover_url?: ImageUrl;
}

/** Whether an image field holds an image: empty text, null and a missing key all mean none. */
export function hasImage(url: ImageUrl): url is string {
  return typeof url === 'string' && url !== '';
}
