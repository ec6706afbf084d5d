export { type KnownPeople, personName } from './auditEntries';
export { ModerationDialogs } from './ModerationDialogs';
export { ModerationHeaderButtons } from './ModerationHeaderButtons';
export { ModerationSection } from './ModerationSection';
export { forgetModeration, useModerationStore } from './moderationStore';
