import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { ServerTagChip } from './ServerTagChip';

describe('ServerTagChip', () => {
  it.each<[string, (chip: HTMLElement) => void]>([
    ['a click', (chip) => fireEvent.click(chip)],
    ['Enter', (chip) => fireEvent.keyDown(chip, { key: 'Enter' })],
    ['Space', (chip) => fireEvent.keyDown(chip, { key: ' ' })],
  ])('opens the server on %s without activating the row around it', (_, activate) => {
    const openServer = vi.fn();
    const rowClick = vi.fn();
    const rowKey = vi.fn();
    render(
      <div onClick={rowClick} onKeyDown={rowKey}>
        <ServerTagChip tag="MOON" onOpenServer={openServer} />
      </div>,
    );
    activate(screen.getByRole('button', { name: 'MOON' }));
    expect(openServer).toHaveBeenCalledOnce();
    expect(rowClick).not.toHaveBeenCalled();
    expect(rowKey).not.toHaveBeenCalled();
  });

  it('is plain text with its tooltip when it names no server', () => {
    render(<ServerTagChip tag="MOON" />);
    expect(screen.queryByRole('button')).toBeNull();
    expect(screen.getByTitle('Тег сервера: MOON').textContent).toBe('MOON');
  });
});
