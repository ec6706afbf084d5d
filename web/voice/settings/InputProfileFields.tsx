import type { VoicePrefs } from '../../core/settings';
import { changePrefs } from '../voiceController';
import { inputProfile, profileFilters, type CaptureFilter, type InputProfile } from './inputProfile';

const PROFILES: [InputProfile, string, string][] = [
  ['isolation', 'Изоляция голоса', 'Только ваш голос: подавление шума, эха и авто-громкость.'],
  ['studio', 'Студия', 'Чистый звук: открытый микрофон без обработки.'],
  ['custom', 'Пользовательский', 'Ручное управление всеми фильтрами.'],
];

const FILTER_LABELS: [CaptureFilter, string][] = [
  ['noiseSuppression', 'Шумоподавление'],
  ['echoCancellation', 'Подавление эха'],
  ['autoGainControl', 'Авто-громкость (AGC)'],
];

/** Three profiles over the capture filters; the filters themselves show only in the custom one. */
export function InputProfileFields({ prefs }: { prefs: VoicePrefs }) {
  const profile = inputProfile(prefs);
  return (
    <fieldset className="settings-group voice-profile">
      <legend>Профиль ввода</legend>
      {PROFILES.map(([value, title, description]) => (
        <label key={value} className="settings-check voice-profile-option">
          <input
            type="radio"
            name="voice-input-profile"
            value={value}
            checked={profile === value}
            onChange={() => changePrefs(profileFilters(value, prefs))}
          />
          <span>
            <strong>{title}</strong>
            <span className="settings-hint">{description}</span>
          </span>
        </label>
      ))}
      {profile === 'custom' &&
        FILTER_LABELS.map(([filter, label]) => (
          <label key={filter} className="settings-check">
            <input
              type="checkbox"
              checked={prefs[filter]}
              onChange={(event) => changePrefs({ [filter]: event.target.checked })}
            />
            {label}
          </label>
        ))}
      <p className="settings-hint">Изменения фильтров применяются при следующем подключении к голосу.</p>
    </fieldset>
  );
}
