import { isDragDistance } from './channelOrder';
import { moveChannel } from './channelsController';
import { useChannelPanelStore } from './channelPanelStore';

// Pointer handling for dragging rows. A press only becomes a drag after the threshold, so a short
// wobble stays a click; the click that follows a real drag is swallowed.

interface Press {
  channelId: string;
  startY: number;
  dragging: boolean;
}

let press: Press | null = null;
let swallowClick = false;

function rowIdAt(x: number, y: number): string | null {
  const row = document.elementFromPoint(x, y)?.closest<HTMLElement>('.channel-row');
  return row?.dataset.channelId ?? null;
}

function onMove(event: MouseEvent): void {
  if (!press) return;
  if (!press.dragging) {
    if (!isDragDistance(press.startY, event.clientY)) return;
    press.dragging = true;
    document.body.style.userSelect = 'none';
  }
  const target = rowIdAt(event.clientX, event.clientY);
  useChannelPanelStore.getState().setDrag(press.channelId, target !== press.channelId ? target : null);
}

function onRelease(): void {
  window.removeEventListener('mousemove', onMove);
  window.removeEventListener('mouseup', onRelease);
  const finished = press;
  const targetId = useChannelPanelStore.getState().dropTargetId;
  press = null;
  useChannelPanelStore.getState().setDrag(null, null);
  document.body.style.userSelect = '';
  if (!finished?.dragging) return;
  swallowClick = true;
  if (targetId) void moveChannel(finished.channelId, targetId);
}

/** A left press on a row, outside its action buttons, may start a drag. */
export function pressChannelRow(
  event: { button: number; clientY: number; target: EventTarget },
  channelId: string,
): void {
  if (event.button !== 0) return;
  if (event.target instanceof Element && event.target.closest('.channel-actions')) return;
  press = { channelId, startY: event.clientY, dragging: false };
  swallowClick = false;
  window.addEventListener('mousemove', onMove);
  window.addEventListener('mouseup', onRelease);
}

/** True once for the click that ends a drag, so the drop does not also open the channel. */
export function takeSwallowedClick(): boolean {
  const swallowed = swallowClick;
  swallowClick = false;
  return swallowed;
}
