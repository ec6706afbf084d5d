export { settings, draftSetting, cutActivityText, type SettingName } from './keys';
export { readNumber, readIdList, readModeMap, readMuteEnds } from './readers';
export { restoreSession } from './session';
export type { Setting } from './setting';
export * from './types';
