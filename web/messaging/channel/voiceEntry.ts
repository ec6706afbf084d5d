import { create } from 'zustand';

// What the channel view needs from voice: the channel the user is in and how to join one. The
// voice feature installs its own values; until then nobody is in voice and joining does nothing.

export interface VoiceEntry {
  joinedChannelId: string | null;
  joinVoice(channelId: string): void;
}

export const useVoiceEntry = create<VoiceEntry>()(() => ({
  joinedChannelId: null,
  joinVoice: () => undefined,
}));
