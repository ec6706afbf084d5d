import '../../assets/styles/voice.css';
import { HeadphoneOff, MicOff } from 'lucide-react';
import { useMemo } from 'react';
import type { Channel } from '../../core/api';
import { sameId } from '../../core/ids';
import { useClientStore } from '../../core/store';
import { avatarInitial } from '../../core/ui';
import { authorDisplayCache, type AuthorDisplay } from '../../messaging/channelState';
import { openProfile } from '../../core/userProfile';
import { useServerStore } from '../../servers/serverStore';
import type { ParticipantView } from '../engine';
import { useVoiceStore } from '../voiceStore';
import { ParticipantStreamButton } from './StreamToggle';

function useMemberDisplay(): (identity: string) => AuthorDisplay {
  const user = useClientStore((state) => state.user);
  const members = useServerStore((state) => state.members);
  const roles = useServerStore((state) => state.roles);
  return useMemo(() => authorDisplayCache({ user, members, roles }), [user, members, roles]);
}

function ParticipantMarks({ participant }: { participant: ParticipantView }) {
  const muted = useVoiceStore((state) => state.muted);
  const deafened = useVoiceStore((state) => state.deafened);
  const micOff = participant.isLocal ? muted : !participant.micEnabled;
  return (
    <>
      {micOff && <MicOff className="voice-mark" size={12} aria-label="Микрофон выключен" />}
      {participant.isLocal && deafened && (
        <HeadphoneOff className="voice-mark" size={12} aria-label="Звук выключен" />
      )}
      {participant.isScreenSharing && <ParticipantStreamButton />}
    </>
  );
}

function ParticipantRow({ participant, display }: { participant: ParticipantView; display: AuthorDisplay }) {
  return (
    <li
      className={participant.isSpeaking ? 'cvm-row is-speaking' : 'cvm-row'}
      title="ПКМ — профиль участника"
      onContextMenu={(event) => {
        event.preventDefault();
        void openProfile(participant.identity);
      }}
    >
      <span className="avatar cvm-avatar">
        {display.avatarUrl ? <img src={display.avatarUrl} alt="" /> : avatarInitial(participant.name)}
      </span>
      <span className="cvm-name" style={display.color ? { color: display.color } : undefined}>
        {participant.name}
        {participant.isLocal && ' (вы)'}
      </span>
      <ParticipantMarks participant={participant} />
    </li>
  );
}

/** The people in the room, under the joined channel's row of the channel list. */
export function VoiceParticipantList({ channel }: { channel: Pick<Channel, 'id'> }) {
  const joined = useVoiceStore((state) => sameId(state.joinedChannelId, channel.id));
  const participants = useVoiceStore((state) => state.snapshot.participants);
  const displayOf = useMemberDisplay();
  if (!joined || participants.length === 0) return null;
  return (
    <ul className="channel-voice-members" aria-label="Участники голоса">
      {participants.map((participant) => (
        <ParticipantRow
          key={participant.identity}
          participant={participant}
          display={displayOf(participant.identity)}
        />
      ))}
    </ul>
  );
}
