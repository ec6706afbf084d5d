import { useLayoutEffect } from 'react';
import { ShellScreens } from '../core/shell/ShellScreens';
import { markStartup } from '../core/shell/startupMarks';
import { startupSlots } from './signedInSlots';
import { startApp } from './startApp';

export function App() {
  // Before the first paint, so the stored theme is in place when the window first shows anything.
  useLayoutEffect(() => {
    markStartup('first-render');
    return startApp();
  }, []);
  return <ShellScreens slots={startupSlots} />;
}
