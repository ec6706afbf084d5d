import { useClientStore } from '../../core/store';
import { useVoiceStore } from '../voiceStore';
import { hasOwnTile } from './screenShare';

/** Whether the signed-in user's screen and camera are among the room's tiles. */
export function useOwnMedia(): { sharingScreen: boolean; cameraOn: boolean } {
  const userId = useClientStore((state) => state.user?.id);
  const sharingScreen = useVoiceStore((state) => hasOwnTile(state.snapshot.screenShares, userId));
  const cameraOn = useVoiceStore((state) => hasOwnTile(state.snapshot.cameras, userId));
  return { sharingScreen, cameraOn };
}
