import type { LiveKitSettings } from '../config.js';

export interface RoomGrant {
  identity: string;
  name: string;
  room: string;
  canPublish: boolean;
  canSubscribe: boolean;
}

export async function roomToken(settings: LiveKitSettings, grant: RoomGrant): Promise<string> {
  // Loaded on the first voice join rather than at start: the service starts in every end-to-end run.
  const { AccessToken } = await import('livekit-server-sdk');
  const token = new AccessToken(settings.apiKey, settings.apiSecret, {
    identity: grant.identity,
    name: grant.name,
  });
  token.addGrant({
    room: grant.room,
    roomJoin: true,
    canPublish: grant.canPublish,
    canSubscribe: grant.canSubscribe,
    canPublishData: grant.canPublish,
  });
  return token.toJwt();
}

export interface ScreenQuality {
  max_height: number;
  max_fps: number;
}

/** 480p by default, 720p from server level 1, 1080p with the subscription or from level 6. */
export function screenQuality(serverLevel: number, lumeo: boolean): ScreenQuality {
  const maxHeight = lumeo || serverLevel >= 6 ? 1080 : serverLevel >= 1 ? 720 : 480;
  return { max_height: maxHeight, max_fps: lumeo ? 60 : 30 };
}
