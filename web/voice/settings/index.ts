export { VoiceVideoSettingsCard } from './VoiceVideoSettingsCard';
