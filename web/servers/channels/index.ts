export { ChannelDialogs } from './ChannelDialogs';
export { ChannelIcon } from './ChannelIcon';
export { ChannelPanel } from './ChannelPanel';
export { closeChannelDialogAndDrag, openChannelDialog } from './channelPanelStore';
export { putChannel } from './channelsController';
export { openChannel } from './openChannel';
