export { InputModeSwitch } from './InputModeSwitch';
export { JoinedVoiceBlock } from './JoinedVoiceBlock';
export { VoiceBar } from './VoiceBar';
export { VoiceButton } from './VoiceButton';
export { VoiceJoinPill } from './VoiceJoinPill';
export { VoiceParticipantList } from './VoiceParticipantList';
export { VoiceToggles } from './VoiceToggles';
