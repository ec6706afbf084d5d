import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { PanelResizer } from './PanelResizer';

describe('panel resizer', () => {
  it('follows the pointer within the drag range until the button is released', () => {
    const onWidthChange = vi.fn();
    render(<PanelResizer side="channel" width={288} onWidthChange={onWidthChange} />);
    fireEvent.mouseDown(screen.getByRole('separator', { name: 'Изменить ширину списка каналов' }), {
      clientX: 400,
    });
    fireEvent.mouseMove(window, { clientX: 410 });
    fireEvent.mouseMove(window, { clientX: 100 });
    fireEvent.mouseUp(window);
    fireEvent.mouseMove(window, { clientX: 420 });
    expect(onWidthChange.mock.calls).toEqual([[298], [240]]);
  });
});
