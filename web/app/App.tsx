import { useLayoutEffect } from 'react';
import { ShellScreens } from '../core/shell/ShellScreens';
import { startupSlots } from './signedInSlots';
import { startApp } from './startApp';

export function App() {
  // Before the first paint, so the stored theme is in place when the window first shows anything.
  useLayoutEffect(() => startApp(), []);
  return <ShellScreens slots={startupSlots} />;
}
