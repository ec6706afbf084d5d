// The day as a shuffled list of steps, scaled down by VELMORA_SOAK_SCALE for smoke runs.

export type StepKind =
  'message' | 'reaction' | 'edit' | 'delete' | 'channel' | 'server' | 'overlay' | 'attachment' | 'voice';

/** The full day; reactions, edits and deletes follow the messages, one for every 10, 20 and 25. */
export const FULL_DAY: Record<StepKind, number> = {
  message: 10_000,
  reaction: 1_000,
  edit: 500,
  delete: 400,
  channel: 1_000,
  server: 200,
  overlay: 50,
  attachment: 100,
  voice: 50,
};

/** A step of a kind; overlays carry which one of them opens. */
export interface Step {
  kind: StepKind;
  overlay?: number;
}

/** Seeded, so two runs of one scale do the same day in the same order. */
export function randomSource(seed: number): () => number {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let mixed = Math.imul(state ^ (state >>> 15), 1 | state);
    mixed ^= mixed + Math.imul(mixed ^ (mixed >>> 7), 61 | mixed);
    return ((mixed ^ (mixed >>> 14)) >>> 0) / 4_294_967_296;
  };
}

export const scaled = (count: number, scale: number): number => Math.max(1, Math.round(count * scale));

export function daySteps(scale: number, overlayCount: number, random: () => number): Step[] {
  const steps: Step[] = [];
  for (const [kind, count] of Object.entries(FULL_DAY) as [StepKind, number][]) {
    const times = scaled(count, scale);
    if (kind !== 'overlay') for (let index = 0; index < times; index++) steps.push({ kind });
    else
      for (let index = 0; index < times * overlayCount; index++)
        steps.push({ kind, overlay: index % overlayCount });
  }
  for (let index = steps.length - 1; index > 0; index--) {
    const other = Math.floor(random() * (index + 1));
    [steps[index], steps[other]] = [steps[other]!, steps[index]!];
  }
  return steps;
}
