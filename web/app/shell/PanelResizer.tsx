import type { MouseEvent as ReactMouseEvent } from 'react';
import { draggedWidth, type PanelSide } from '../../core/shell';

const LABELS: Record<PanelSide, string> = {
  channel: 'Изменить ширину списка каналов',
  right: 'Изменить ширину правой панели',
};

export interface PanelResizerProps {
  side: PanelSide;
  width: number;
  onWidthChange(width: number): void;
}

export function PanelResizer({ side, width, onWidthChange }: PanelResizerProps) {
  const startDrag = (event: ReactMouseEvent) => {
    event.preventDefault();
    const startX = event.clientX;
    const startWidth = width;
    const onMove = (move: MouseEvent) => onWidthChange(draggedWidth(side, startWidth, startX, move.clientX));
    const onUp = () => {
      window.removeEventListener('mousemove', onMove);
      window.removeEventListener('mouseup', onUp);
    };
    window.addEventListener('mousemove', onMove);
    window.addEventListener('mouseup', onUp);
  };
  return (
    <div
      className="panel-resizer"
      role="separator"
      aria-orientation="vertical"
      aria-label={LABELS[side]}
      aria-valuenow={width}
      onMouseDown={startDrag}
    />
  );
}
