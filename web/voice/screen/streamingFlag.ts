import { setStreaming } from '../../core/presence';
import { useClientStore } from '../../core/store';
import { useVoiceStore } from '../voiceStore';
import { isSharingScreen } from './screenShare';

/** Tells presence whether the user is streaming: their own id among the screen tiles, on either path. */
export function reportStreaming(report: (streaming: boolean) => void = setStreaming): () => void {
  const update = () => report(isSharingScreen());
  update();
  const stops = [useVoiceStore.subscribe(update), useClientStore.subscribe(update)];
  return () => stops.forEach((stop) => stop());
}
