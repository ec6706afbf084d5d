export { settings, draftSetting, cutActivityText, type SettingName } from './keys';
export { readNumber, readIdList, readModeMap, readMuteEnds } from './readers';
export { restoreSession } from './session';
export type { Setting } from './setting';
export * from './types';
export { USER_NOTE_LIMIT } from './records';
export { ACTIVITY_MODES, ACTIVITY_TEXT_LIMIT, type ActivityMode } from './types';
