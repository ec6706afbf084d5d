export { logVoiceFailure, messageOf, microphoneFailureReason } from './errors';
export { loadedVoiceEngine, loadVoiceEngine } from './loadVoiceEngine';
export { type SourceChoice } from './screenCapture';
export { nativeHeightFor, type ScreenLimits, type ScreenSettings } from './screenQuality';
export { type VoiceEngine } from './VoiceEngine';
export { EMPTY_SNAPSHOT, type ParticipantView, type VoiceSnapshot, type VoiceTile } from './voiceSnapshot';
