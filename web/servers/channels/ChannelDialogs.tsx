import { ChannelSettingsDialog } from './ChannelSettingsDialog';
import { useChannelPanelStore } from './channelPanelStore';
import { CreateChannelDialog } from './CreateChannelDialog';

export function ChannelDialogs() {
  const dialog = useChannelPanelStore((state) => state.dialog);
  if (!dialog) return null;
  if (dialog.kind === 'create')
    return <CreateChannelDialog key={dialog.channelType} channelType={dialog.channelType} />;
  return <ChannelSettingsDialog key={dialog.channel.id} channel={dialog.channel} />;
}
