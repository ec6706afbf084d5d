import '../../assets/styles/voice.css';
import { PhoneOff } from 'lucide-react';
import { leaveVoice } from '../voiceController';
import { useVoiceStore } from '../voiceStore';
import { streamToggleText, useStreamsShown } from './StreamToggle';
import { useJoinedChannel } from './useJoinedChannel';
import { VoiceButton } from './VoiceButton';

/** At the foot of the channel panel while the joined channel is in the shown server. */
export function JoinedVoiceBlock() {
  const channel = useJoinedChannel();
  const hasScreenShares = useVoiceStore((state) => state.snapshot.screenShares.length > 0);
  const [shown, toggleStreams] = useStreamsShown();
  if (!channel) return null;
  return (
    <section className="joined-voice">
      <span className="joined-voice-name">В голосе — {channel.name}</span>
      {hasScreenShares && (
        <button type="button" className="watch-stream-btn" onClick={toggleStreams}>
          {streamToggleText(shown)}
        </button>
      )}
      <VoiceButton
        label="Отключиться"
        icon={<PhoneOff size={16} aria-hidden />}
        onClick={() => void leaveVoice()}
      />
    </section>
  );
}
