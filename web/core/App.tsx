import { useLayoutEffect } from 'react';
import { ShellScreens } from './shell/ShellScreens';
import { shellSlots } from './shell/slots';
import { startShell } from './shell/startShell';

export function App() {
  // Before the first paint, so the stored theme is in place when the window first shows anything.
  useLayoutEffect(() => startShell(), []);
  return <ShellScreens slots={shellSlots} />;
}
