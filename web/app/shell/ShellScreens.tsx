import { retryProfileLoad, signOut } from '../../core/auth';
import { useClientStore } from '../../core/store';
import { AnnouncementDialog } from './Announcements';
import { LoadingScreen } from './LoadingScreen';
import { MainLayout } from './MainLayout';
import { chooseScreen, type Screen } from './screenChoice';
import { useShellStore } from '../../core/shell';
import type { ShellSlots } from './slots';

export function useScreen(): Screen {
  const hasSession = useClientStore((state) => state.session !== null);
  const hasUser = useClientStore((state) => state.user !== null);
  const serverCount = useClientStore((state) => state.servers.length);
  const zone = useClientStore((state) => state.activeZone);
  const profileLoading = useShellStore((state) => state.profileLoading);
  const onboardingSkipped = useShellStore((state) => state.onboardingSkipped);
  return chooseScreen({ hasSession, hasUser, serverCount, zone, profileLoading, onboardingSkipped });
}

function CurrentScreen({ screen, slots }: { screen: Screen; slots: ShellSlots }) {
  const profileLoadError = useShellStore((state) => state.profileLoadError);
  switch (screen) {
    case 'sign-in':
      return <slots.SignIn />;
    case 'loading':
      return (
        <LoadingScreen
          error={profileLoadError}
          onRetry={() => void retryProfileLoad()}
          onSignOut={() => void signOut()}
        />
      );
    case 'first-run':
      return <slots.FirstRun />;
    case 'main':
      return <MainLayout slots={slots} />;
  }
}

/** The screen the state calls for, with the dialogs that float above every screen. */
export function ShellScreens({ slots }: { slots: ShellSlots }) {
  const screen = useScreen();
  return (
    <div className="app-root" data-screen={screen}>
      <CurrentScreen screen={screen} slots={slots} />
      <AnnouncementDialog />
      <slots.Dialogs />
    </div>
  );
}
