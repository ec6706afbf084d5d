import { Room } from 'livekit-client';
import type { VoiceRoom, VoiceRoomOptions } from './roomShape';

/** The SDK's room; assigning it to `VoiceRoom` checks that the engine's view of it still holds. */
export function createSdkRoom(options: VoiceRoomOptions): VoiceRoom {
  const room: VoiceRoom = new Room(options);
  return room;
}
