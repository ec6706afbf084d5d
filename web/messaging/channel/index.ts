export { loadChannel, loadServerEmojis } from './channelController';
export { ChannelView } from './ChannelView';
export { MessageDensitySelect } from './MessageDensitySelect';
export { useVoiceEntry } from './voiceEntry';
