import { lazy, Suspense } from 'react';
import { useReactionPickerStore } from './reactionActions';

const ReactionPicker = lazy(() =>
  import('./ReactionPicker').then((module) => ({ default: module.ReactionPicker })),
);

/** The reaction picker while one is open; its code loads on the first opening. */
export function ReactionPickerLayer() {
  const target = useReactionPickerStore((state) => state.target);
  if (!target) return null;
  return (
    <Suspense fallback={null}>
      <ReactionPicker target={target} />
    </Suspense>
  );
}
