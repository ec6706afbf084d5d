import '../../assets/styles/notifications.css';
import { SOUND_KEYS } from '../settings';
import { SOUND_LABELS } from './soundLabels';
import { playSound } from './soundPlayer';
import { setSoundEnabled, setSoundVolume, useSoundSettingsStore } from './soundSettings';

/** The volume slider and one row per sound; every change is stored at once. */
export function SoundSettings() {
  const { enabled, volume } = useSoundSettingsStore();
  const percent = Math.round(volume * 100);
  return (
    <section className="sound-settings" aria-labelledby="sound-settings-title">
      <h3 id="sound-settings-title">Звуки</h3>
      <p className="settings-hint">Отключите то, что мешает — остальное продолжит звучать.</p>
      <label className="sound-volume">
        <span>Громкость звуков</span>
        <input
          type="range"
          min={0}
          max={100}
          step={1}
          value={percent}
          onChange={(event) => setSoundVolume(Number(event.target.value) / 100)}
        />
        <output>{percent}%</output>
      </label>
      <ul className="sound-rows">
        {SOUND_KEYS.map((key) => (
          <li key={key} className="sound-row">
            <label className="checkbox-field">
              <input
                type="checkbox"
                checked={enabled[key]}
                onChange={(event) => setSoundEnabled(key, event.target.checked)}
              />
              <span>{SOUND_LABELS[key]}</span>
            </label>
            <button
              type="button"
              className="ghost-button"
              aria-label={`Прослушать: ${SOUND_LABELS[key]}`}
              onClick={() => playSound(key)}
            >
              Прослушать
            </button>
          </li>
        ))}
      </ul>
    </section>
  );
}
