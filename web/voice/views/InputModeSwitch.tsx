import type { VoiceInputMode } from '../../core/settings';
import { changeInputMode } from '../voiceController';
import { useVoiceStore } from '../voiceStore';
import { PttKeyCapture } from './PttKeyCapture';

const MODES: [VoiceInputMode, string][] = [
  ['vad', 'По голосу'],
  ['ptt', 'По кнопке'],
];

/** Voice activity or push-to-talk, with the talk key in push-to-talk mode. */
export function InputModeSwitch({ caption }: { caption: string }) {
  const inputMode = useVoiceStore((state) => state.inputMode);
  return (
    <div className="voice-input-mode">
      <span className="voice-field-caption">{caption}</span>
      <div className="voice-mode-buttons" role="group" aria-label="Режим входа">
        {MODES.map(([mode, label]) => (
          <button
            key={mode}
            type="button"
            className={mode === inputMode ? 'is-active' : undefined}
            aria-pressed={mode === inputMode}
            onClick={() => changeInputMode(mode)}
          >
            {label}
          </button>
        ))}
      </div>
      {inputMode === 'ptt' && (
        <>
          <span className="voice-field-caption">Клавиша разговора</span>
          <PttKeyCapture />
        </>
      )}
    </div>
  );
}
