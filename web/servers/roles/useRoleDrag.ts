import { useCallback, useEffect, useRef, useState, type MouseEvent as ReactMouseEvent } from 'react';

// Drag to reorder: a press on a grip arms the drag, which starts only after 5 px of vertical
// movement so a plain click never reorders anything.

export const DRAG_THRESHOLD_PX = 5;

export interface RoleDrag {
  draggingId: string | null;
  targetId: string | null;
  onGripMouseDown(event: ReactMouseEvent, roleId: string): void;
}

function rowIdUnder(target: EventTarget | null): string | null {
  if (!(target instanceof Element)) return null;
  return target.closest<HTMLElement>('.role-row')?.dataset.roleId ?? null;
}

export function useRoleDrag(onDrop: (draggedId: string, targetId: string) => void): RoleDrag {
  const [draggingId, setDraggingId] = useState<string | null>(null);
  const [targetId, setTargetId] = useState<string | null>(null);
  const stopRef = useRef<(() => void) | null>(null);

  useEffect(() => () => stopRef.current?.(), []);

  const onGripMouseDown = useCallback(
    (event: ReactMouseEvent, roleId: string) => {
      if (event.button !== 0) return;
      event.preventDefault();
      const startY = event.clientY;
      let started = false;
      let target: string | null = null;
      const previousUserSelect = document.body.style.userSelect;

      const onMove = (move: MouseEvent) => {
        if (!started && Math.abs(move.clientY - startY) < DRAG_THRESHOLD_PX) return;
        if (!started) {
          started = true;
          setDraggingId(roleId);
          document.body.style.userSelect = 'none';
        }
        const under = rowIdUnder(move.target);
        target = under && under !== roleId ? under : null;
        setTargetId(target);
      };
      const stop = () => {
        document.removeEventListener('mousemove', onMove);
        document.removeEventListener('mouseup', onUp);
        stopRef.current = null;
        setDraggingId(null);
        setTargetId(null);
        if (started) document.body.style.userSelect = previousUserSelect;
      };
      const onUp = () => {
        stop();
        if (started && target) onDrop(roleId, target);
      };
      document.addEventListener('mousemove', onMove);
      document.addEventListener('mouseup', onUp);
      stopRef.current = stop;
    },
    [onDrop],
  );

  return { draggingId, targetId, onGripMouseDown };
}
