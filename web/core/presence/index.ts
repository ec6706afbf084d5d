export { PresenceSettingsCard } from './PresenceSettingsCard';
export { effectiveStatus, forgetStreaming, setStreaming, useOwnPresenceStore } from './presenceStore';
export { startPresence } from './startPresence';
export { recordTyping, startTypingSweep, type TypingTable, typingUsers, useTypingStore } from './typingStore';
export { type ActivityEntry, markOnline, updateActivity, usePresenceStore } from './userPresenceStore';
