import '../../assets/styles/screen.css';
import { sameId } from '../../core/ids';
import { useClientStore } from '../../core/store';
import type { VoiceTile } from '../engine';
import { useVoiceStore } from '../voiceStore';
import { ScreenTile } from './ScreenTile';

/** One tile per user: a user seen both as themselves and through a capture shows once. */
function onePerUser(tiles: VoiceTile[]): VoiceTile[] {
  return tiles.filter(
    (tile, index) => tiles.findIndex((other) => sameId(other.identity, tile.identity)) === index,
  );
}

/** The screens (unless hidden) and then the cameras of the room, above the channel view. */
export function ScreenTiles() {
  const screenShares = useVoiceStore((state) => state.snapshot.screenShares);
  const cameras = useVoiceStore((state) => state.snapshot.cameras);
  const streamsHidden = useClientStore((state) => state.voiceFocusOpen);
  const userId = useClientStore((state) => state.user?.id);
  const shown = [
    ...(streamsHidden ? [] : onePerUser(screenShares).map((tile) => ({ tile, camera: false }))),
    ...onePerUser(cameras).map((tile) => ({ tile, camera: true })),
  ];
  if (shown.length === 0) return null;
  return (
    <section className="screen-tiles" aria-label="Трансляции и камеры">
      {shown.map(({ tile, camera }) => (
        <ScreenTile
          key={`${camera ? 'camera' : 'screen'}:${tile.identity}`}
          tile={tile}
          camera={camera}
          own={sameId(tile.identity, userId)}
        />
      ))}
    </section>
  );
}
