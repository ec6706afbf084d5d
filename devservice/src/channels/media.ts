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

type RoomService = InstanceType<(typeof import('livekit-server-sdk'))['RoomServiceClient']>;

// Calls to the media server run in the background: one that is down, or does not know the
// participant (not in that room), changes nothing here.
function onMediaServer(
  settings: LiveKitSettings,
  calls: (client: RoomService) => Promise<unknown>[],
): Promise<void> {
  const run = (async () => {
    const { RoomServiceClient } = await import('livekit-server-sdk');
    const client = new RoomServiceClient(
      settings.url.replace(/^ws/, 'http'),
      settings.apiKey,
      settings.apiSecret,
    );
    await Promise.allSettled(calls(client));
  })();
  return run.catch(() => undefined);
}

/** Removes the user and their screen share from the given rooms on the media server. */
export function endVoicePresence(
  settings: LiveKitSettings,
  rooms: readonly string[],
  userId: string,
): Promise<void> {
  const identities = [userId, `${userId}:screen`];
  return onMediaServer(settings, (client) =>
    rooms.flatMap((room) => identities.map((identity) => client.removeParticipant(room, identity))),
  );
}

/**
 * Gives someone already in the rooms the rights a new token would carry, so a server mute or deafen
 * holds at once rather than from the next join; a screen share ends with the right to publish.
 */
export function applyVoiceRights(
  settings: LiveKitSettings,
  rooms: readonly string[],
  userId: string,
  rights: { canPublish: boolean; canSubscribe: boolean },
): Promise<void> {
  const permission = { ...rights, canPublishData: rights.canPublish };
  return onMediaServer(settings, (client) =>
    rooms.flatMap((room) => [
      client.updateParticipant(room, userId, { permission }),
      ...(rights.canPublish ? [] : [client.removeParticipant(room, `${userId}:screen`)]),
    ]),
  );
}
