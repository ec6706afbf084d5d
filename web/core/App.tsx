import { useEffect } from 'react';
import { ShellScreens } from './shell/ShellScreens';
import { shellSlots } from './shell/slots';
import { startShell } from './shell/startShell';

export function App() {
  useEffect(() => startShell(), []);
  return <ShellScreens slots={shellSlots} />;
}
