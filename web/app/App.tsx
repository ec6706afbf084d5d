import { useLayoutEffect } from 'react';
import { ShellScreens } from './shell';
import { markStartup } from '../core/shell';
import { PartBoundary } from '../core/ui';
import { startupSlots } from './signedInSlots';
import { startApp } from './startApp';

export function App() {
  // Before the first paint, so the stored theme is in place when the window first shows anything.
  useLayoutEffect(() => {
    markStartup('first-render');
    return startApp();
  }, []);
  // The last line of defence: a failure outside every region's own boundary still leaves a way back.
  return (
    <PartBoundary part="Shell">
      <ShellScreens slots={startupSlots} />
    </PartBoundary>
  );
}
