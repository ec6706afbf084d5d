import { FONT_SCALES, type FontScale } from '../settings';
import { useAccessibility, type AccessibilitySettings as Flags } from '../shell';

const SCALE_LABELS: Readonly<Record<FontScale, string>> = {
  90: 'Мелкий (90%)',
  100: 'Обычный (100%)',
  110: 'Крупный (110%)',
  125: 'Очень крупный (125%)',
};

const FLAG_LABELS: readonly [keyof Omit<Flags, 'fontScale'>, string][] = [
  ['reducedMotion', 'Меньше движения (отключить анимации и переходы)'],
  ['highContrast', 'Высокий контраст (заметнее границы и текст)'],
  ['lowSaturation', 'Сниженная насыщенность цветов'],
];

const isFontScale = (value: number): value is FontScale => (FONT_SCALES as readonly number[]).includes(value);

/** Interface scale and the three accessibility switches; the shell applies and stores them. */
export function AccessibilitySettings() {
  const a11y = useAccessibility();
  return (
    <div className="settings-group" role="group" aria-labelledby="settings-a11y-title">
      <h4 id="settings-a11y-title">Доступность</h4>
      <label className="settings-row">
        Размер шрифта интерфейса
        <select
          value={a11y.fontScale}
          onChange={(event) => {
            const scale = Number(event.target.value);
            if (isFontScale(scale)) a11y.setAccessibility({ fontScale: scale });
          }}
        >
          {FONT_SCALES.map((scale) => (
            <option key={scale} value={scale}>
              {SCALE_LABELS[scale]}
            </option>
          ))}
        </select>
      </label>
      {FLAG_LABELS.map(([flag, label]) => (
        <label key={flag} className="settings-check">
          <input
            type="checkbox"
            checked={a11y[flag]}
            onChange={(event) => a11y.setAccessibility({ [flag]: event.target.checked })}
          />
          {label}
        </label>
      ))}
    </div>
  );
}
