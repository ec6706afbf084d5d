export { ScreenPickerDialog } from './ScreenPicker';
export { ScreenSettingsFields } from './ScreenSettingsFields';
export {
  reportNativeCaptureFailure,
  setNativeScreenHeight,
  stopScreenSharing,
  toggleCamera,
  toggleScreenShare,
} from './screenShare';
export { closeScreenPicker } from './screenStore';
export { reportStreaming } from './streamingFlag';
export { useOwnMedia } from './useOwnMedia';
