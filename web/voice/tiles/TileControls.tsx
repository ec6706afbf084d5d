import { Maximize2, Minimize2, Pause, PictureInPicture2, Play } from 'lucide-react';
import { useClientStore } from '../../core/store';
import type { VoiceTile } from '../engine';
import { loadedVoiceEngine } from '../engine';
import { setNativeScreenHeight, stopScreenSharing } from '../screen';
import { VoiceButton } from '../views';
import { changeParticipantVolume } from '../voiceController';
import { useVoiceStore } from '../voiceStore';

export interface ViewerControlsProps {
  pausedLocally: boolean;
  fullscreen: boolean;
  onPause(): void;
  onPictureInPicture(): void;
  onFullscreen(): void;
}

/** Pause, picture-in-picture and full screen: they change only what this viewer sees. */
export function ViewerControls({
  pausedLocally,
  fullscreen,
  onPause,
  onPictureInPicture,
  onFullscreen,
}: ViewerControlsProps) {
  return (
    <>
      <button type="button" className="tile-button" onClick={onPause}>
        {pausedLocally ? <Play size={14} aria-hidden /> : <Pause size={14} aria-hidden />}
        {pausedLocally ? 'Продолжить' : 'Пауза'}
      </button>
      <VoiceButton
        label="Отдельным окном (поверх всех)"
        icon={<PictureInPicture2 size={16} aria-hidden />}
        onClick={onPictureInPicture}
      />
      <VoiceButton
        label={fullscreen ? 'Выйти из полноэкранного режима (Esc)' : 'На весь экран'}
        icon={fullscreen ? <Minimize2 size={16} aria-hidden /> : <Maximize2 size={16} aria-hidden />}
        pressed={fullscreen}
        onClick={onFullscreen}
      />
    </>
  );
}

/**
 * The size a native capture sends, chosen from one's own tile. It starts at "Авто" whenever the
 * tile appears: the choice is not kept, and a webview capture does not follow it.
 */
function OwnQualitySelect() {
  const lumeo = useClientStore((state) => state.user?.lumeo ?? false);
  const options: [string, number][] = [
    ['Авто', 0],
    ...(lumeo ? ([['1080p', 1080]] as [string, number][]) : []),
    ['720p', 720],
    ['480p', 480],
  ];
  return (
    <select
      className="tile-quality"
      title="Качество вашей трансляции"
      aria-label="Качество вашей трансляции"
      defaultValue={0}
      onChange={(event) => setNativeScreenHeight(Number(event.target.value))}
    >
      {options.map(([label, height]) => (
        <option key={height} value={height}>
          {label}
        </option>
      ))}
    </select>
  );
}

/** One's own tile: the quality of a screen share, and the way to end the share or the camera. */
export function OwnTileControls({ camera }: { camera: boolean }) {
  return (
    <>
      {!camera && <OwnQualitySelect />}
      <button
        type="button"
        className="tile-stop"
        onClick={() => void (camera ? loadedVoiceEngine()?.setCameraEnabled(false) : stopScreenSharing())}
      >
        {camera ? 'Выключить камеру' : 'Остановить показ'}
      </button>
    </>
  );
}

/** Someone else's tile: the volume of what they share, apart from their voice when it is a capture. */
export function TileVolume({ tile }: { tile: VoiceTile }) {
  const stored = useVoiceStore((state) => state.participantVolumes[tile.audioIdentity]);
  const value = stored ?? 100;
  return (
    <label className="tile-volume">
      <span>Громкость трансляции</span>
      <input
        type="range"
        min={0}
        max={100}
        value={value}
        onChange={(event) => changeParticipantVolume(tile.audioIdentity, Number(event.target.value))}
      />
      <span className="tile-volume-value">{value}%</span>
    </label>
  );
}
