import '../../assets/styles/channels.css';
import { useClientStore } from '../../core/store';
import { ServerHeader } from '../header';
import { ChannelList, type ChannelListProps } from './ChannelList';
import { ChannelTools } from './ChannelTools';

/** The top of the channel panel: server header, channel tools and the list. */
export function ChannelPanel({ belowVoiceChannel }: ChannelListProps) {
  const hasServer = useClientStore((state) => state.activeServerId !== null);
  return (
    <div className="channel-panel-body">
      <ServerHeader />
      {hasServer && <ChannelTools />}
      {hasServer && <ChannelList belowVoiceChannel={belowVoiceChannel} />}
    </div>
  );
}
