import { ScrollText } from 'lucide-react';
import { useMemo } from 'react';
import type { Channel } from '../../core/api';
import { sameId } from '../../core/ids';
import { ChannelIcon } from '../../servers/channels';
import { render, type RenderOptions } from '../renderer';
import { useVoiceEntry } from './voiceEntry';
import { welcomeRenderOptions, withPersonMentions } from './welcomePlaceholders';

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
  /** The message rows' options, for whatever else the text mentions. */
  renderOptions: RenderOptions;
}

/** The topic rendered like a message, with every name placeholder as a mention of the person, or
 * the plain greeting when there is no topic. */
export function WelcomeText({ topic, name, color, renderOptions }: WelcomeTextProps) {
  const text = topic?.trim() ?? '';
  const rendered = useMemo(
    () =>
      text === ''
        ? null
        : render(withPersonMentions(text), welcomeRenderOptions(renderOptions, { name, color })),
    [text, name, color, renderOptions],
  );
  if (rendered === null) {
    return (
      <p className="welcome-text">
        Добро пожаловать, <strong style={color ? { color } : undefined}>{name}</strong>!
      </p>
    );
  }
  return <div className="welcome-text">{rendered}</div>;
}

function WelcomeCard({ channel, viewerName, viewerColor, renderOptions }: IntroProps) {
  return (
    <section className="channel-welcome">
      <ChannelCover channel={channel} />
      <h2>
        <ChannelIcon type={channel.channel_type} />
        {channel.name}
      </h2>
      <WelcomeText
        topic={channel.topic}
        name={viewerName}
        color={viewerColor}
        renderOptions={renderOptions}
      />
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
  const joined = useVoiceEntry((state) => sameId(state.joinedChannelId, channel.id));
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
  renderOptions: RenderOptions;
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
