import {
  filterEntries,
  isBoolean,
  isJsonObject,
  isString,
  parseJson,
  parseJsonObject,
  type JsonObject,
} from './parse';
import { SOUND_KEYS, type ServerFolder, type Session, type SoundKey, type VoicePrefs } from './types';

// Parsers of the settings stored as structured JSON records.

export function parseSession(raw: string | null): Session | null {
  const value = parseJson(raw);
  if (!isJsonObject(value) || !isString(value.accessToken) || !isString(value.refreshToken)) return null;
  return { accessToken: value.accessToken, refreshToken: value.refreshToken };
}

function toServerFolder(value: unknown): ServerFolder | null {
  if (!isJsonObject(value) || !isString(value.id) || !isString(value.name)) return null;
  return {
    id: value.id,
    name: value.name,
    color: isString(value.color) ? value.color : '',
    serverIds: Array.isArray(value.serverIds) ? value.serverIds.filter(isString) : [],
    collapsed: value.collapsed === true,
  };
}

export function parseServerFolders(raw: string | null): ServerFolder[] {
  const value = parseJson(raw);
  if (!Array.isArray(value)) return [];
  return value.map(toServerFolder).filter((folder): folder is ServerFolder => folder !== null);
}

export function parseSoundEvents(raw: string | null): Record<SoundKey, boolean> {
  const stored = parseJsonObject(raw);
  return Object.fromEntries(
    SOUND_KEYS.map((key) => [key, isBoolean(stored[key]) ? stored[key] : true]),
  ) as Record<SoundKey, boolean>;
}

export const DEFAULT_VOICE_PREFS: VoicePrefs = {
  noiseSuppression: true,
  echoCancellation: true,
  autoGainControl: true,
};

function flagOrDefault(stored: JsonObject, name: keyof VoicePrefs, fallback: boolean): boolean {
  const value = stored[name];
  return isBoolean(value) ? value : fallback;
}

export function parseVoicePrefs(raw: string | null): VoicePrefs {
  const stored = parseJsonObject(raw);
  const prefs: VoicePrefs = {
    noiseSuppression: flagOrDefault(stored, 'noiseSuppression', true),
    echoCancellation: flagOrDefault(stored, 'echoCancellation', true),
    autoGainControl: flagOrDefault(stored, 'autoGainControl', true),
  };
  if (isString(stored.inputDeviceId)) prefs.inputDeviceId = stored.inputDeviceId;
  if (isString(stored.outputDeviceId)) prefs.outputDeviceId = stored.outputDeviceId;
  return prefs;
}

export const USER_NOTE_LIMIT = 512;

export function parseUserNotes(raw: string | null): Record<string, string> {
  const isNote = (value: unknown): value is string => isString(value) && value.trim() !== '';
  const notes = filterEntries(parseJsonObject(raw), isNote);
  return Object.fromEntries(Object.entries(notes).map(([id, note]) => [id, note.slice(0, USER_NOTE_LIMIT)]));
}
