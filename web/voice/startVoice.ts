import { isInsideHost } from '../core/host';
import { subscribeHostEvent } from '../core/shell';
import { useVoiceEntry } from '../messaging/channel';
import { startMicRules } from './micRules';
import { reportNativeCaptureFailure } from './screen';
import { reportStreaming } from './screen';
import { disconnectOnUnload, joinVoice, leaveOnWindowClosing, setMicrophone } from './voiceController';
import { useVoiceStore } from './voiceStore';

/** Tells the channel view which channel the user is in, and lets its hint join. */
function shareVoiceEntry(): () => void {
  useVoiceEntry.setState({
    joinedChannelId: useVoiceStore.getState().joinedChannelId,
    joinVoice: (channelId) => void joinVoice(channelId),
  });
  return useVoiceStore.subscribe((state, previous) => {
    if (state.joinedChannelId !== previous.joinedChannelId) {
      useVoiceEntry.setState({ joinedChannelId: state.joinedChannelId });
    }
  });
}

/** The voice session's listeners: microphone rules, page unload and, inside the host, window closing. */
export function startVoice(): () => void {
  const stops = [shareVoiceEntry(), startMicRules(setMicrophone), reportStreaming()];
  window.addEventListener('pagehide', disconnectOnUnload);
  stops.push(() => window.removeEventListener('pagehide', disconnectOnUnload));
  if (isInsideHost()) {
    stops.push(subscribeHostEvent('velmora://window-closing', () => void leaveOnWindowClosing()));
    stops.push(subscribeHostEvent('velmora://screenshare-failed', reportNativeCaptureFailure));
  }
  return () => stops.forEach((stop) => stop());
}
