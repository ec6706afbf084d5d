import '../../assets/styles/presence.css';
import { ACTIVITY_MODES, ACTIVITY_TEXT_LIMIT, type ActivityMode } from '../settings';
import { StatusPicker } from '../shell';
import { useClientStore } from '../store';
import { setGameDetection, useOwnPresenceStore, type DetectedGame } from './presenceStore';

const ACTIVITY_MODE_LABELS: Readonly<Record<ActivityMode, string>> = {
  playing: 'Играет',
  listening: 'Слушает',
  watching: 'Смотрит',
};

const isActivityMode = (value: string): value is ActivityMode =>
  (ACTIVITY_MODES as readonly string[]).includes(value);

function detectionHint(enabled: boolean, game: DetectedGame | null): string {
  if (!enabled) return 'Выключено — активность задаётся вручную.';
  if (game) return `Сейчас определена игра: ${game.name}`;
  return 'Игра не запущена — статус «Играет» выставится автоматически.';
}

function GameDetectionField() {
  const enabled = useOwnPresenceStore((state) => state.gameDetection);
  const game = useOwnPresenceStore((state) => state.detectedGame);
  return (
    <div className="presence-settings-detection">
      <label className="checkbox-field">
        <input
          type="checkbox"
          checked={enabled}
          onChange={(event) => setGameDetection(event.target.checked)}
        />
        <span>Автоопределение игр</span>
      </label>
      <p className="field-hint">{detectionHint(enabled, game)}</p>
    </div>
  );
}

function ManualActivityFields() {
  const mode = useClientStore((state) => state.activityMode);
  const text = useClientStore((state) => state.activityText);
  const setActivityMode = useClientStore((state) => state.setActivityMode);
  const setActivityText = useClientStore((state) => state.setActivityText);
  return (
    <div className="presence-settings-activity">
      <label>
        <span>Активность</span>
        <select
          value={mode}
          onChange={(event) => {
            if (isActivityMode(event.target.value)) setActivityMode(event.target.value);
          }}
        >
          {ACTIVITY_MODES.map((option) => (
            <option key={option} value={option}>
              {ACTIVITY_MODE_LABELS[option]}
            </option>
          ))}
        </select>
      </label>
      <input
        type="text"
        value={text}
        maxLength={ACTIVITY_TEXT_LIMIT}
        placeholder="Название активности"
        aria-label="Название активности"
        onChange={(event) => setActivityText(event.target.value)}
      />
    </div>
  );
}

/** The status, the manual activity and game detection, for the profile tab of the settings. */
export function PresenceSettingsCard() {
  return (
    <section className="presence-settings" aria-label="Статус и активность">
      <h3>Статус</h3>
      <StatusPicker />
      <ManualActivityFields />
      <GameDetectionField />
    </section>
  );
}
