import { startGameDetection } from './gameDetection';
import { startIdleWatch } from './idleWatch';
import { startPresenceUpdates } from './presenceUpdates';

/** The user's own presence for as long as the application root lives; answers the stopper. */
export function startPresence(): () => void {
  // Updates start first so the very first game and idle changes are already sent.
  const stops = [startPresenceUpdates(), startIdleWatch(), startGameDetection()];
  return () => stops.reverse().forEach((stop) => stop());
}
