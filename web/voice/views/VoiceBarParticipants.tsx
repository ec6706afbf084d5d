import { Monitor, MicOff, Video, Volume2, VolumeX } from 'lucide-react';
import { useState } from 'react';
import type { ParticipantView } from '../engine';
import { changeParticipantVolume } from '../voiceController';
import { useVoiceStore } from '../voiceStore';
import { VoiceButton } from './VoiceButton';

function shownVolume(participant: ParticipantView, stored: number | undefined): number {
  return stored ?? Math.round(participant.volume * 100);
}

function VolumeSlider({ identity, value }: { identity: string; value: number }) {
  return (
    <label className="voice-volume-slider">
      Громкость {value}%
      <input
        type="range"
        min={0}
        max={100}
        value={value}
        onChange={(event) => changeParticipantVolume(identity, Number(event.target.value))}
      />
    </label>
  );
}

interface RowProps {
  participant: ParticipantView;
  volumeOpen: boolean;
  onVolumeToggle(): void;
}

function ParticipantRow({ participant, volumeOpen, onVolumeToggle }: RowProps) {
  const muted = useVoiceStore((state) => state.muted);
  const stored = useVoiceStore((state) => state.participantVolumes[participant.identity]);
  const volume = shownVolume(participant, stored);
  const micOff = participant.isLocal ? muted : !participant.micEnabled;
  return (
    <li className={participant.isSpeaking ? 'voice-bar-row is-speaking' : 'voice-bar-row'}>
      <span className="voice-dot" aria-hidden />
      <span className="voice-bar-name">
        {participant.name}
        {participant.isLocal && ' (вы)'}
      </span>
      {micOff && <MicOff className="voice-mark" size={14} aria-label="Микрофон выключен" />}
      {participant.cameraEnabled && <Video className="voice-mark" size={14} aria-label="Камера включена" />}
      {participant.isScreenSharing && (
        <Monitor className="voice-mark" size={14} aria-label="Транслирует экран" />
      )}
      {!participant.isLocal && (
        <VoiceButton
          label="Громкость участника"
          icon={volume === 0 ? <VolumeX size={14} aria-hidden /> : <Volume2 size={14} aria-hidden />}
          className={volumeOpen ? 'voice-volume-button is-active' : 'voice-volume-button'}
          pressed={volumeOpen}
          onClick={onVolumeToggle}
        />
      )}
      {volumeOpen && <VolumeSlider identity={participant.identity} value={volume} />}
    </li>
  );
}

/** The voice bar's list; one person's volume slider is open at a time. */
export function VoiceBarParticipants() {
  const participants = useVoiceStore((state) => state.snapshot.participants);
  const [openFor, setOpenFor] = useState<string | null>(null);
  return (
    <ul className="voice-bar-people" aria-label="Участники голоса">
      {participants.map((participant) => (
        <ParticipantRow
          key={participant.identity}
          participant={participant}
          volumeOpen={openFor === participant.identity}
          onVolumeToggle={() => setOpenFor(openFor === participant.identity ? null : participant.identity)}
        />
      ))}
    </ul>
  );
}
