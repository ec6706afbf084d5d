// Value types of the persisted settings and of the store fields they seed.

export const THEME_MODES = ['dark', 'light'] as const;
export type ThemeMode = (typeof THEME_MODES)[number];

export const PRESENCE_STATUSES = ['online', 'idle', 'dnd', 'offline'] as const;
export type PresenceStatus = (typeof PRESENCE_STATUSES)[number];

export const ACTIVITY_MODES = ['playing', 'listening', 'watching'] as const;
export type ActivityMode = (typeof ACTIVITY_MODES)[number];

export const ACTIVITY_TEXT_LIMIT = 64;

export const FONT_SCALES = [90, 100, 110, 125] as const;
export type FontScale = (typeof FONT_SCALES)[number];

export const MESSAGE_DENSITIES = ['compact', 'cozy'] as const;
export type MessageDensity = (typeof MESSAGE_DENSITIES)[number];

export const SOUND_KEYS = [
  'message',
  'mention',
  'voice-join',
  'voice-leave',
  'user-join',
  'user-leave',
  'mute',
  'unmute',
  'deafen',
  'undeafen',
  'stream-start',
  'stream-stop',
  'friend-request',
] as const;
export type SoundKey = (typeof SOUND_KEYS)[number];

export const VOICE_INPUT_MODES = ['vad', 'ptt'] as const;
export type VoiceInputMode = (typeof VOICE_INPUT_MODES)[number];

export const SCREEN_QUALITIES = ['auto', '480p', '720p', '1080p', '1440p'] as const;
export type ScreenQuality = (typeof SCREEN_QUALITIES)[number];

/** The signed-in session; the tokens go only to the service. */
export interface Session {
  accessToken: string;
  refreshToken: string;
}

export interface ServerFolder {
  id: string;
  name: string;
  color: string;
  serverIds: string[];
  collapsed: boolean;
}

export interface VoicePrefs {
  noiseSuppression: boolean;
  echoCancellation: boolean;
  autoGainControl: boolean;
  inputDeviceId?: string;
  outputDeviceId?: string;
}

export { NOTIFICATION_MODES, type NotificationMode } from './parse';
