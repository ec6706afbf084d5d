import { ScrollText } from 'lucide-react';
import type { Channel } from '../../core/api/records';
import { ChannelIcon } from '../../servers/channels/ChannelIcon';
import { render } from '../renderer';
import { useVoiceEntry } from './voiceEntry';
import { welcomePieces } from './welcomePlaceholders';

export const UNKNOWN_VIEWER_NAME = 'участник';
const NO_RULES = 'Правила ещё не заданы. Администратор может добавить их в настройках канала.';

export function ChannelCover({ channel }: { channel: Channel }) {
  return channel.cover_url ? (
    <img className="channel-cover" src={channel.cover_url} alt="" />
  ) : (
    <div className="channel-cover is-placeholder">
      <ChannelIcon type={channel.channel_type} />
    </div>
  );
}

export interface WelcomeTextProps {
  topic: string | null;
  name: string;
  color: string | null;
}

/** The topic with every name placeholder standing for the person, or the plain greeting. */
export function WelcomeText({ topic, name, color }: WelcomeTextProps) {
  const style = color ? { color } : undefined;
  const text = topic?.trim() ?? '';
  if (text === '') {
    return (
      <p className="welcome-text">
        Добро пожаловать, <strong style={style}>{name}</strong>!
      </p>
    );
  }
  return (
    <p className="welcome-text">
      {welcomePieces(text).map((piece, index) =>
        piece.kind === 'text' ? (
          piece.text
        ) : (
          <span key={index} className="mention" style={style}>
            @{name}
          </span>
        ),
      )}
    </p>
  );
}

function WelcomeCard({ channel, viewerName, viewerColor }: IntroProps) {
  return (
    <section className="channel-welcome">
      <ChannelCover channel={channel} />
      <h2>
        <ChannelIcon type={channel.channel_type} />
        {channel.name}
      </h2>
      <WelcomeText topic={channel.topic} name={viewerName} color={viewerColor} />
    </section>
  );
}

function RulesCard({ channel }: { channel: Channel }) {
  const topic = channel.topic?.trim() ?? '';
  return (
    <section className="channel-rules">
      <h2>
        <ScrollText size={18} aria-hidden />
        Правила сервера
      </h2>
      <div className="channel-rules-text">{topic === '' ? NO_RULES : render(topic)}</div>
    </section>
  );
}

function VoiceHint({ channel }: { channel: Channel }) {
  const joined = useVoiceEntry((state) => state.joinedChannelId === channel.id);
  const joinVoice = useVoiceEntry((state) => state.joinVoice);
  return (
    <div className="voice-chat-hint">
      Это текстовый чат голосового канала — пишите сюда, даже не заходя в голос.
      {!joined && (
        <button type="button" className="ghost-button" onClick={() => joinVoice(channel.id)}>
          Войти в голос
        </button>
      )}
    </div>
  );
}

interface IntroProps {
  channel: Channel;
  viewerName: string;
  viewerColor: string | null;
}

/** What stands above the messages for the channel's kind. */
export function ChannelIntro(props: IntroProps) {
  switch (props.channel.channel_type) {
    case 'welcome':
      return <WelcomeCard {...props} />;
    case 'rules':
      return <RulesCard channel={props.channel} />;
    case 'voice':
      return <VoiceHint channel={props.channel} />;
    default:
      return null;
  }
}
