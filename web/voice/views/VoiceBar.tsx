import '../../assets/styles/voice.css';
import { PhoneOff } from 'lucide-react';
import { MediaButtons } from './MediaButtons';
import { leaveVoice } from '../voiceController';
import { useVoiceStore } from '../voiceStore';
import { InputModeSwitch } from './InputModeSwitch';
import { useJoinedChannel } from './useJoinedChannel';
import { VoiceBarParticipants } from './VoiceBarParticipants';
import { VoiceButton } from './VoiceButton';
import { VoiceToggles } from './VoiceToggles';

function statusText(connecting: boolean, muted: boolean, deafened: boolean): string {
  // Until the room answers the person is not connected, whatever else is chosen.
  if (connecting) return 'Подключаюсь…';
  if (deafened) return 'Звук отключен';
  return muted ? 'Микрофон выключен' : 'Подключено';
}

function VoiceBarActions() {
  return (
    <div className="voice-bar-actions">
      <VoiceToggles pressedClass="is-active" deafenLabel="Заглушить всех" />
      <MediaButtons />
      <VoiceButton
        label="Завершить"
        icon={<PhoneOff size={18} aria-hidden />}
        className="hang-button"
        onClick={() => void leaveVoice()}
      />
    </div>
  );
}

/** The top of the right panel while the joined channel is in the shown server. */
export function VoiceBar() {
  const channel = useJoinedChannel();
  const muted = useVoiceStore((state) => state.muted);
  const deafened = useVoiceStore((state) => state.deafened);
  const connecting = useVoiceStore((state) => state.connecting);
  if (!channel) return null;
  return (
    <section className="voice-bar" aria-label="Голосовой штаб">
      <header className="voice-bar-top">
        <span className="voice-signal" aria-hidden>
          ▮▮▮
        </span>
        <strong className="voice-bar-channel">{channel.name}</strong>
        <span className="voice-bar-status">{statusText(connecting, muted, deafened)}</span>
      </header>
      <VoiceBarParticipants />
      <InputModeSwitch caption="Вход" />
      <VoiceBarActions />
    </section>
  );
}
