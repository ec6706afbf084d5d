import type { Channel } from '../../core/api';

// Reordering the channel list by drag: what moves, where it lands and which positions follow.

/** A press becomes a drag only after this much vertical travel; less is a click. */
export const DRAG_THRESHOLD_PX = 5;

export function isDragDistance(pressY: number, pointerY: number): boolean {
  return Math.abs(pointerY - pressY) >= DRAG_THRESHOLD_PX;
}

/** The index range [start, end) that moves: a category takes the channels under it along. */
export function movedBlock(channels: readonly Channel[], index: number): { start: number; end: number } {
  let end = index + 1;
  if (channels[index]?.channel_type === 'category') {
    while (end < channels.length && channels[end]?.channel_type !== 'category') end += 1;
  }
  return { start: index, end };
}

/**
 * The list after dropping `draggedId` on `targetId`, every channel's `position` set to its new
 * index; null when nothing moves (unknown ids, or a target inside the moved block).
 */
export function reorderedChannels(
  channels: readonly Channel[],
  draggedId: string,
  targetId: string,
): Channel[] | null {
  const from = channels.findIndex((channel) => channel.id === draggedId);
  const targetIndex = channels.findIndex((channel) => channel.id === targetId);
  if (from < 0 || targetIndex < 0) return null;
  const block = movedBlock(channels, from);
  if (targetIndex >= block.start && targetIndex < block.end) return null;
  const movingDown = block.start < targetIndex;
  const moved = channels.slice(block.start, block.end);
  const rest = [...channels.slice(0, block.start), ...channels.slice(block.end)];
  const restTarget = rest.findIndex((channel) => channel.id === targetId);
  const insertAt = movingDown ? restTarget + 1 : restTarget;
  rest.splice(insertAt, 0, ...moved);
  return rest.map((channel, position) => ({ ...channel, position }));
}
