import type { ScreenQuality } from '../../core/settings';
import { changeScreenAudio, changeScreenFps, changeScreenQuality } from './screenShare';
import { useScreenStore } from './screenStore';

const QUALITY_LABELS: Record<ScreenQuality, string> = {
  auto: 'Авто',
  '480p': '480p',
  '720p': '720p',
  '1080p': '1080p',
  '1440p': '1440p',
};

const OFFERED_FPS = [15, 30, 60];

/** The offered values, plus the stored one when it is not among them, so the field shows the truth. */
function withCurrent<T>(offered: readonly T[], current: T): readonly T[] {
  return offered.includes(current) ? offered : [...offered, current];
}

export interface ScreenSettingsFieldsProps {
  qualities: readonly ScreenQuality[];
  qualityHint: string | null;
  fpsLabel: string;
  fpsText(fps: number): string;
  audioLabel: string;
}

/** Quality, frame rate and system sound, as the picker and the settings card offer them. */
export function ScreenSettingsFields({
  qualities,
  qualityHint,
  fpsLabel,
  fpsText,
  audioLabel,
}: ScreenSettingsFieldsProps) {
  const { quality, fps, audio } = useScreenStore();
  return (
    <>
      <label className="screen-field">
        Качество
        <select
          value={quality}
          onChange={(event) => void changeScreenQuality(event.target.value as ScreenQuality)}
        >
          {withCurrent(qualities, quality).map((value) => (
            <option key={value} value={value}>
              {QUALITY_LABELS[value]}
            </option>
          ))}
        </select>
      </label>
      {qualityHint && <p className="field-hint">{qualityHint}</p>}
      <label className="screen-field">
        {fpsLabel}
        <select value={fps} onChange={(event) => void changeScreenFps(Number(event.target.value))}>
          {withCurrent(OFFERED_FPS, fps).map((value) => (
            <option key={value} value={value}>
              {fpsText(value)}
            </option>
          ))}
        </select>
      </label>
      <label className="checkbox-field">
        <input
          type="checkbox"
          checked={audio}
          onChange={(event) => changeScreenAudio(event.target.checked)}
        />
        {audioLabel}
      </label>
    </>
  );
}
