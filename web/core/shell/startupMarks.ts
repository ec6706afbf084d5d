/** Points of the start the host reads back from the page's performance timeline when it is asked
 * for its start-up timeline; a mark costs microseconds, so they stay in every start. */
export type StartupMark = 'scripts-evaluated' | 'first-render' | 'show-requested';

export function markStartup(mark: StartupMark): void {
  // Test environments may lack the user timing part of `performance`.
  performance.mark?.(`velmora:${mark}`);
}
