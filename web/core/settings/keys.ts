import {
  parseChoice,
  parseIdList,
  parseJson,
  parseModeMap,
  parseMuteEnds,
  parseNumberChoice,
  parseNumberInRange,
  parseNumberWithin,
  NOTIFICATION_MODES,
  type NotificationMode,
} from './parse';
import {
  DEFAULT_VOICE_PREFS,
  parseServerFolders,
  parseSession,
  parseSoundEvents,
  parseUserNotes,
  parseVoicePrefs,
} from './records';
import {
  asJson,
  asOneZero,
  asText,
  asTrueFalse,
  blankAsNone,
  defineSetting,
  textOrNone,
  type Setting,
} from './setting';
import {
  ACTIVITY_MODES,
  ACTIVITY_TEXT_LIMIT,
  FONT_SCALES,
  MESSAGE_DENSITIES,
  PRESENCE_STATUSES,
  SCREEN_QUALITIES,
  SOUND_KEYS,
  THEME_MODES,
  VOICE_INPUT_MODES,
  type ActivityMode,
  type FontScale,
  type MessageDensity,
  type PresenceStatus,
  type ScreenQuality,
  type ServerFolder,
  type Session,
  type SoundKey,
  type ThemeMode,
  type VoiceInputMode,
  type VoicePrefs,
} from './types';

// Every value the client keeps between runs, under keys that all begin with "velmora_".

function choice<T extends string>(key: string, options: readonly T[], fallback: T): Setting<T> {
  return defineSetting<T>(key, {
    fallback,
    parse: (raw) => parseChoice(raw, options, fallback),
    format: asText,
  });
}

/** "1" or "0"; anything else is off. */
function oneZeroFlag(key: string): Setting<boolean> {
  return defineSetting(key, { fallback: false, parse: (raw) => raw === '1', format: asOneZero });
}

/** "1" once something has happened; switching it off removes the key. */
function onceFlag(key: string): Setting<boolean> {
  return defineSetting(key, {
    fallback: false,
    parse: (raw) => raw === '1',
    format: (on) => (on ? '1' : null),
  });
}

/** "true" or "false"; with a default of true anything but "false" is on, else only "true" is. */
function trueFalseFlag(key: string, fallback: boolean): Setting<boolean> {
  const parse = fallback ? (raw: string | null) => raw !== 'false' : (raw: string | null) => raw === 'true';
  return defineSetting(key, { fallback, parse, format: asTrueFalse });
}

function clampedNumber(key: string, fallback: number, low: number, high: number): Setting<number> {
  return defineSetting<number>(key, {
    fallback,
    parse: (raw) => parseNumberInRange(raw, fallback, low, high),
    format: asText,
  });
}

function optionalText(key: string): Setting<string | null> {
  return defineSetting(key, { fallback: null, parse: (raw) => raw || null, format: textOrNone });
}

function idList(key: string, limit = Infinity): Setting<string[]> {
  return defineSetting<string[]>(key, {
    fallback: [],
    parse: (raw) => parseIdList(raw).slice(0, limit),
    format: asJson,
  });
}

function modeMap(key: string): Setting<Record<string, NotificationMode>> {
  return defineSetting<Record<string, NotificationMode>>(key, {
    fallback: {},
    parse: parseModeMap,
    format: asJson,
  });
}

export function cutActivityText(text: string): string {
  return text.slice(0, ACTIVITY_TEXT_LIMIT);
}

export const settings = {
  session: defineSetting<Session | null>('velmora_session', {
    fallback: null,
    parse: parseSession,
    format: (session) => (session ? asJson(session) : null),
  }),
  theme: choice<ThemeMode>('velmora_theme', THEME_MODES, 'light'),
  presenceStatus: choice<PresenceStatus>('velmora_presence_status', PRESENCE_STATUSES, 'online'),
  activityMode: choice<ActivityMode>('velmora_activity_mode', ACTIVITY_MODES, 'playing'),
  activityText: defineSetting<string>('velmora_activity_text', {
    fallback: '',
    parse: (raw) => cutActivityText(raw ?? ''),
    format: (text) => blankAsNone(cutActivityText(text)),
  }),
  activityAutoclearDone: onceFlag('velmora_activity_autoclear_v2'),
  activeServerId: optionalText('velmora_active_server_id'),
  activeChannelId: optionalText('velmora_active_channel_id'),
  onboardingSkipped: onceFlag('velmora_onboarding_skipped'),
  reducedMotion: oneZeroFlag('velmora_a11y_reduced_motion'),
  highContrast: oneZeroFlag('velmora_a11y_high_contrast'),
  lowSaturation: oneZeroFlag('velmora_a11y_low_saturation'),
  uiFontScale: defineSetting<FontScale>('velmora_ui_font_scale', {
    fallback: 100,
    parse: (raw) => parseNumberChoice(raw, FONT_SCALES, 100),
    format: asText,
  }),
  messageDensity: choice<MessageDensity>('velmora_message_density', MESSAGE_DENSITIES, 'cozy'),
  chatZoom: clampedNumber('velmora_chat_zoom', 1, 0.85, 1.25),
  focusMode: oneZeroFlag('velmora_focus_mode'),
  channelPanelWidth: clampedNumber('velmora_channel_panel_width', 288, 260, 380),
  rightPanelWidth: clampedNumber('velmora_right_panel_width_v2', 320, 280, 420),
  dismissedAnnouncements: idList('velmora_dismissed_announcements'),
  clientFeatureFlags: defineSetting<unknown>('velmora_client_feature_flags', {
    fallback: null,
    parse: (raw) => parseJson(raw) ?? null,
    format: asJson,
  }),
  notificationMode: choice<NotificationMode>('velmora_notification_mode', NOTIFICATION_MODES, 'mentions'),
  serverNotificationOverrides: modeMap('velmora_server_notification_overrides'),
  channelNotificationOverrides: modeMap('velmora_channel_notification_overrides'),
  mutes: defineSetting<Record<string, number>>('velmora_mutes', {
    fallback: {},
    parse: (raw) => parseMuteEnds(raw, Date.now()),
    format: asJson,
  }),
  suppressMassMentions: trueFalseFlag('velmora_suppress_mass_mentions', true),
  unreadChannels: idList('velmora_unread_channels'),
  soundEvents: defineSetting<Record<SoundKey, boolean>>('velmora_sound_events', {
    fallback: Object.fromEntries(SOUND_KEYS.map((key) => [key, true])) as Record<SoundKey, boolean>,
    parse: parseSoundEvents,
    format: asJson,
  }),
  soundVolume: defineSetting<number>('velmora_sound_volume', {
    fallback: 0.5,
    parse: (raw) => parseNumberWithin(raw, 0.5, 0, 1),
    format: asText,
  }),
  gameAutodetect: trueFalseFlag('velmora_game_autodetect', true),
  serverFolders: defineSetting<ServerFolder[]>('velmora_server_folders', {
    fallback: [],
    parse: parseServerFolders,
    format: asJson,
  }),
  collapsedCategories: idList('velmora_collapsed_categories'),
  bookmarkedMessages: idList('velmora_bookmarked_messages'),
  userNotes: defineSetting<Record<string, string>>('velmora_user_notes', {
    fallback: {},
    parse: parseUserNotes,
    format: asJson,
  }),
  recentEmojis: idList('velmora_recent_emojis', 24),
  recentStickers: idList('velmora_recent_stickers', 16),
  voiceMuted: trueFalseFlag('velmora_voice_muted', false),
  voiceDeafened: trueFalseFlag('velmora_voice_deafened', false),
  voiceVolume: clampedNumber('velmora_voice_volume', 80, 0, 100),
  voiceInputMode: choice<VoiceInputMode>('velmora_voice_input_mode', VOICE_INPUT_MODES, 'vad'),
  pttKey: optionalText('velmora_ptt_key'),
  voicePrefs: defineSetting<VoicePrefs>('velmora_voice_prefs', {
    fallback: DEFAULT_VOICE_PREFS,
    parse: parseVoicePrefs,
    format: asJson,
  }),
  voiceAutoSensitivity: trueFalseFlag('velmora_voice_auto_sensitivity', true),
  /** Never written: a leftover from an earlier run is removed at start-up, on window closing and on unload. */
  voiceChannelId: defineSetting<null>('velmora_voice_channel_id', {
    fallback: null,
    parse: () => null,
    format: () => null,
  }),
  screenQuality: choice<ScreenQuality>('velmora_screen_quality', SCREEN_QUALITIES, 'auto'),
  screenFps: clampedNumber('velmora_screen_fps', 30, 15, 60),
  screenAudio: trueFalseFlag('velmora_screen_audio', true),
  whatsNewSeen: optionalText('velmora_whats_new_seen'),
  supportPublicToken: optionalText('velmora_support_public_token'),
  adHomeHiddenUntil: clampedNumber('velmora_ad_client_home_hidden_until', 0, 0, Number.MAX_SAFE_INTEGER),
  adHomeLastShownAt: clampedNumber('velmora_ad_client_home_last_shown_at', 0, 0, Number.MAX_SAFE_INTEGER),
} as const;

export type SettingName = keyof typeof settings;

/** The composer's unsent text for one channel; removed when blank. */
export function draftSetting(channelId: string): Setting<string> {
  return defineSetting(`velmora_draft_${channelId}`, {
    fallback: '',
    parse: (raw) => raw ?? '',
    format: blankAsNone,
  });
}
