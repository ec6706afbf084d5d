export { ChannelHeader, type VoiceJoinSlot } from './ChannelHeader';
export { HeaderDialogs } from './HeaderDialogs';
export { forgetHeaderDialogs } from './headerStore';
export { ShortcutsDialog } from './ShortcutsDialog';
export { TopicBanner } from './TopicBanner';
