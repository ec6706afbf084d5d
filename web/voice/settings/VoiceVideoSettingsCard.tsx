import '../../assets/styles/voice.css';
import type { VoicePrefs } from '../../core/settings';
import { ScreenSettingsFields } from '../screen';
import { InputModeSwitch } from '../views';
import { changePrefs, changeSpeakerVolume } from '../voiceController';
import { useVoiceStore } from '../voiceStore';
import { InputProfileFields } from './InputProfileFields';
import { deviceLabel, useAudioDevices } from './mediaDevices';
import { useMicTest } from './useMicTest';

const NO_MIC_ACCESS = 'Нет доступа к микрофону. Разрешите доступ в настройках системы или браузера.';

const DEVICE_FIELDS = [
  { caption: 'Микрофон', kind: 'audioinput', list: 'inputs', field: 'inputDeviceId' },
  { caption: 'Динамик', kind: 'audiooutput', list: 'outputs', field: 'outputDeviceId' },
] as const;

const ALL_QUALITIES = ['auto', '480p', '720p', '1080p', '1440p'] as const;

function DeviceSelect({
  caption,
  kind,
  devices,
  value,
  field,
}: {
  caption: string;
  kind: 'audioinput' | 'audiooutput';
  devices: MediaDeviceInfo[];
  value: string | undefined;
  field: 'inputDeviceId' | 'outputDeviceId';
}) {
  return (
    <label>
      {caption}
      <select
        value={value ?? ''}
        onChange={(event) => changePrefs({ [field]: event.target.value || undefined } as Partial<VoicePrefs>)}
      >
        <option value="">По умолчанию</option>
        {devices.map((device) => (
          <option key={device.deviceId} value={device.deviceId}>
            {deviceLabel(device, kind)}
          </option>
        ))}
      </select>
    </label>
  );
}

function MicTestRow({
  deviceId,
  onAccess,
}: {
  deviceId: string | undefined;
  onAccess(allowed: boolean): void;
}) {
  const test = useMicTest(deviceId, onAccess);
  return (
    <div className="mic-test">
      <button type="button" className="ghost-button" onClick={test.toggle}>
        {test.running ? 'Остановить проверку' : 'Проверка микрофона'}
      </button>
      <div className="mic-meter" role="meter" aria-label="Уровень микрофона" aria-valuenow={test.level}>
        <div className="mic-meter-fill" style={{ width: `${test.level}%` }} />
      </div>
    </div>
  );
}

/** The "Голос и видео" tab: it only edits the stored choices; the voice session applies them. */
export function VoiceVideoSettingsCard() {
  const [devices, markRefused] = useAudioDevices();
  const prefs = useVoiceStore((state) => state.prefs);
  const speakerVolume = useVoiceStore((state) => state.speakerVolume);
  const autoSensitivity = useVoiceStore((state) => state.autoSensitivity);
  const setAutoSensitivity = useVoiceStore((state) => state.setAutoSensitivity);
  return (
    <section className="settings-card voice-settings" aria-label="Голос и видео">
      <h3>Голос и видео</h3>
      {devices.micRefused && (
        <p className="notice is-error" role="alert">
          {NO_MIC_ACCESS}
        </p>
      )}
      {DEVICE_FIELDS.map(({ caption, kind, list, field }) => (
        <DeviceSelect
          key={field}
          caption={caption}
          kind={kind}
          devices={devices[list]}
          value={prefs[field]}
          field={field}
        />
      ))}
      <label>
        Громкость динамика {speakerVolume}%
        <input
          type="range"
          min={0}
          max={100}
          value={speakerVolume}
          onChange={(event) => changeSpeakerVolume(Number(event.target.value))}
        />
      </label>
      <MicTestRow deviceId={prefs.inputDeviceId} onAccess={(allowed) => markRefused(!allowed)} />
      <InputProfileFields prefs={prefs} />
      <label className="settings-check">
        <input
          type="checkbox"
          checked={autoSensitivity}
          onChange={(event) => setAutoSensitivity(event.target.checked)}
        />
        Автоматически определять чувствительность ввода
      </label>
      <InputModeSwitch caption="Режим ввода" />
      <fieldset className="settings-group voice-screen-settings">
        <legend>Демонстрация экрана</legend>
        <ScreenSettingsFields
          qualities={ALL_QUALITIES}
          qualityHint={null}
          fpsLabel="Кадры/сек"
          fpsText={(fps) => `${fps} FPS`}
          audioLabel="Транслировать системный звук"
        />
        <p className="settings-hint">Настройки применяются к следующему запуску демонстрации экрана.</p>
      </fieldset>
    </section>
  );
}
