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
  // Short-lived: a token only lets one join, so someone kicked or banned cannot come back with an old one.
  const token = new AccessToken(settings.apiKey, settings.apiSecret, {
    identity: grant.identity,
    name: grant.name,
    ttl: '10m',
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

/**
 * Removes the user and their screen share from the given rooms on the media server. It runs in the
 * background: a media server that is down or does not know the participant changes nothing here.
 */
export function endVoicePresence(
  settings: LiveKitSettings,
  rooms: readonly string[],
  userId: string,
): Promise<void> {
  const removals = (async () => {
    const { RoomServiceClient } = await import('livekit-server-sdk');
    const client = new RoomServiceClient(
      settings.url.replace(/^ws/, 'http'),
      settings.apiKey,
      settings.apiSecret,
    );
    const identities = [userId, `${userId}:screen`];
    await Promise.allSettled(
      rooms.flatMap((room) => identities.map((identity) => client.removeParticipant(room, identity))),
    );
  })();
  return removals.catch(() => undefined);
}
