import type { MentionCount } from '../api';
import { useClientStore } from '../store';

const BASE_TITLE = 'Velmora';

/** The page title with the user's unread mentions in front, so a tab or task bar shows them. */
export function titleWithMentions(mentionCounts: readonly MentionCount[]): string {
  const mentions = mentionCounts.reduce((sum, entry) => sum + Math.max(0, entry.count), 0);
  return mentions > 0 ? `(${mentions}) ${BASE_TITLE}` : BASE_TITLE;
}

/** Keeps the document title in step with the mention counts; answers the stopper. */
export function keepWindowTitle(): () => void {
  const apply = (counts: readonly MentionCount[]) => {
    document.title = titleWithMentions(counts);
  };
  apply(useClientStore.getState().mentionCounts);
  const unsubscribe = useClientStore.subscribe((state, previous) => {
    if (state.mentionCounts !== previous.mentionCounts) apply(state.mentionCounts);
  });
  return () => {
    unsubscribe();
    document.title = BASE_TITLE;
  };
}
