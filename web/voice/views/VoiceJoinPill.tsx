import type { Channel } from '../../core/api';
import { sameId } from '../../core/ids';
import { joinVoice, leaveVoice } from '../voiceController';
import { useVoiceStore } from '../voiceStore';

/** The header's join or leave button of a voice channel; nothing for other channels. */
export function VoiceJoinPill({ channel }: { channel: Pick<Channel, 'id' | 'channel_type'> }) {
  const connecting = useVoiceStore((state) => state.connecting);
  const joined = useVoiceStore((state) => sameId(state.joinedChannelId, channel.id));
  if (channel.channel_type !== 'voice') return null;
  const label = connecting ? 'Подключаюсь…' : joined ? 'Выйти из голоса' : 'Войти в голос';
  return (
    <button
      type="button"
      className={joined ? 'voice-join-pill is-active' : 'voice-join-pill'}
      disabled={connecting}
      onClick={() => void (joined ? leaveVoice() : joinVoice(channel.id))}
    >
      {label}
    </button>
  );
}
