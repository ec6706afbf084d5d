import { startSessionKeeping } from '../auth/session';
import { startLoadSchedule } from '../loads/loadSchedule';
import { keepInviteLinksOpen } from '../../servers/onboarding/inviteDeepLinks';
import { registerServerSwitch } from '../../servers/switch/serverSwitch';
import { startMessaging } from '../../messaging/startMessaging';
import { startRealtime } from '../realtime';
import { useClientStore } from '../store/ClientStore';
import { applyTheme, keepAccessibilityApplied } from './appearance';
import { runClientBootstrap } from './clientBootstrap';
import { installGlobalInput } from './globalInput';
import { connectHost } from './hostEvents';
import { showWindowWhenReady } from './showWindow';
import { clearActivityTextOnce, forgetVoiceChannelOnUnload } from './startupSteps';
import { trackLastBaseZone } from './zones';

function keepThemeApplied(): () => void {
  applyTheme(useClientStore.getState().themeMode);
  return useClientStore.subscribe((state, previous) => {
    if (state.themeMode !== previous.themeMode) applyTheme(state.themeMode);
  });
}

/** Everything the application root starts when it mounts; answers the stopper. */
export function startShell(): () => void {
  const stops = [
    keepThemeApplied(),
    keepAccessibilityApplied(),
    forgetVoiceChannelOnUnload(),
    trackLastBaseZone(),
    installGlobalInput(),
  ];
  void runClientBootstrap();
  // Session keeping and the server switch register their loads before the schedule fires for the
  // restored token.
  stops.push(
    startSessionKeeping(),
    registerServerSwitch(),
    startMessaging(),
    startLoadSchedule(useClientStore),
  );
  stops.push(startRealtime());
  stops.push(connectHost(), keepInviteLinksOpen(), showWindowWhenReady());
  clearActivityTextOnce();
  return () => stops.reverse().forEach((stop) => stop());
}
