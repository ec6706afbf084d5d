import { sessionController, startSessionKeeping } from '../../core/auth';
import { startLoadSchedule } from '../../core/loads';
import { startPresence } from '../../core/presence';
import { startRealtime } from '../../core/realtime';
import { useClientStore } from '../../core/store';
import { readStoredTicket } from '../../core/support';
import { startUpdateProbes } from '../../core/updates';
import { startWhatsNewAfterUpdate } from '../../core/updates';
import { applyTheme, keepAccessibilityApplied } from '../../core/shell';
import { runClientBootstrap } from './clientBootstrap';
import { installGlobalInput } from '../../core/shell';
import { connectHost } from '../../core/shell';
import { showWindowWhenReady } from './showWindow';
import { clearActivityTextOnce, forgetVoiceChannelOnUnload } from './startupSteps';
import { trackLastBaseZone } from '../../core/shell';

function keepThemeApplied(): () => void {
  applyTheme(useClientStore.getState().themeMode);
  return useClientStore.subscribe((state, previous) => {
    if (state.themeMode !== previous.themeMode) applyTheme(state.themeMode);
  });
}

/** A feature's start: registers its loads and listeners; answers the stopper. */
export type FeatureStart = () => () => void;

/**
 * Everything the application root starts when it mounts, with the features' own starts; answers
 * the stopper.
 */
export function startShell(features: readonly FeatureStart[] = []): () => void {
  const stops = [
    keepThemeApplied(),
    keepAccessibilityApplied(),
    forgetVoiceChannelOnUnload(),
    trackLastBaseZone(),
    installGlobalInput(),
  ];
  void runClientBootstrap();
  // Session keeping and the features register their loads before the schedule fires for the
  // restored token.
  stops.push(startSessionKeeping(), ...features.map((start) => start()), startLoadSchedule(useClientStore));
  stops.push(startRealtime(() => void sessionController.refreshSession()));
  stops.push(startPresence());
  stops.push(connectHost(), showWindowWhenReady());
  stops.push(startUpdateProbes(), startWhatsNewAfterUpdate(), readStoredTicket());
  clearActivityTextOnce();
  return () => stops.reverse().forEach((stop) => stop());
}
