import { create } from 'zustand';
import { settings, type Setting, type VoiceInputMode, type VoicePrefs } from '../core/settings';
import { EMPTY_SNAPSHOT, type VoiceSnapshot } from './engine';

// What the user sees and chooses about voice. The choices persist (written before the state
// changes); the session itself (the joined channel, the room's snapshot) lasts only while joined.

export interface VoiceSession {
  /** Set from the start of a join until leaving. */
  joinedChannelId: string | null;
  /** Kept with the id so leaving can name the channel while another server is shown. */
  joinedChannelName: string;
  connecting: boolean;
  snapshot: VoiceSnapshot;
  /** The other people of the previous snapshot, for the arrival and departure sounds. */
  remoteIdentities: string[];
  /** 0–100 as the views show them; per person, kept between rooms. */
  participantVolumes: Record<string, number>;
}

export interface VoiceChoices {
  muted: boolean;
  deafened: boolean;
  /** 0–100. */
  speakerVolume: number;
  inputMode: VoiceInputMode;
  /** A keyboard `code`, or null when none is assigned. */
  pttKey: string | null;
  autoSensitivity: boolean;
  prefs: VoicePrefs;
}

export interface VoiceActions {
  setMuted(muted: boolean): void;
  setDeafened(deafened: boolean): void;
  setSpeakerVolume(volume: number): void;
  setInputMode(mode: VoiceInputMode): void;
  setPttKey(code: string | null): void;
  setAutoSensitivity(on: boolean): void;
  /** Merges the patch into the stored preferences. */
  mergePrefs(patch: Partial<VoicePrefs>): VoicePrefs;
}

export type VoiceState = VoiceSession & VoiceChoices & VoiceActions;

export function emptyVoiceSession(): VoiceSession {
  return {
    joinedChannelId: null,
    joinedChannelName: '',
    connecting: false,
    snapshot: EMPTY_SNAPSHOT,
    remoteIdentities: [],
    participantVolumes: {},
  };
}

function storedChoices(): VoiceChoices {
  return {
    muted: settings.voiceMuted.read(),
    deafened: settings.voiceDeafened.read(),
    speakerVolume: settings.voiceVolume.read(),
    inputMode: settings.voiceInputMode.read(),
    pttKey: settings.pttKey.read(),
    autoSensitivity: settings.voiceAutoSensitivity.read(),
    prefs: settings.voicePrefs.read(),
  };
}

type StoreSet = (partial: Partial<VoiceState>) => void;

/** A setter that writes the stored key before the state changes, so readers of storage agree. */
function persisted<K extends keyof VoiceChoices>(set: StoreSet, field: K, setting: Setting<VoiceChoices[K]>) {
  return (value: VoiceChoices[K]) => {
    setting.write(value);
    set({ [field]: value });
  };
}

export const useVoiceStore = create<VoiceState>()((set, get) => ({
  ...emptyVoiceSession(),
  ...storedChoices(),
  setMuted: persisted(set, 'muted', settings.voiceMuted),
  setDeafened: persisted(set, 'deafened', settings.voiceDeafened),
  setSpeakerVolume: (volume) =>
    persisted(set, 'speakerVolume', settings.voiceVolume)(Math.min(100, Math.max(0, volume))),
  setInputMode: persisted(set, 'inputMode', settings.voiceInputMode),
  setPttKey: persisted(set, 'pttKey', settings.pttKey),
  setAutoSensitivity: persisted(set, 'autoSensitivity', settings.voiceAutoSensitivity),
  mergePrefs: (patch) => {
    const prefs = { ...get().prefs, ...patch };
    persisted(set, 'prefs', settings.voicePrefs)(prefs);
    return prefs;
  },
}));
