import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { ContextMenu, type ContextMenuEntry } from './ContextMenu';

const entries = (count: number): ContextMenuEntry[] =>
  Array.from({ length: count }, (_, index) => ({ label: `Пункт ${index}`, onSelect: vi.fn() }));

function setWindowSize(width: number, height: number) {
  Object.assign(window, { innerWidth: width, innerHeight: height });
}

describe('ContextMenu', () => {
  it.each([
    ['inside the window', 100, 100, 3, { top: '100px', left: '100px' }],
    ['at the right edge', 990, 100, 3, { top: '100px', left: `${1000 - 232}px` }],
    ['at the bottom edge', 100, 790, 4, { top: `${800 - 34 * 4 - 16}px`, left: '100px' }],
    ['in a corner', 995, 795, 2, { top: `${800 - 34 * 2 - 16}px`, left: '768px' }],
    ['with more entries than fit', 100, 100, 30, { top: '8px', left: '100px' }],
    ['left of the window', -20, -5, 1, { top: '8px', left: '8px' }],
  ])('opens %s', (_, x, y, count, expected) => {
    setWindowSize(1000, 800);
    render(<ContextMenu x={x} y={y} entries={entries(count)} onClose={() => undefined} />);
    const style = screen.getByRole('menu').style;
    expect({ top: style.top, left: style.left }).toEqual(expected);
  });

  it('runs the chosen item and closes; a disabled item does nothing', () => {
    const onClose = vi.fn();
    const remove = vi.fn();
    render(
      <ContextMenu
        x={0}
        y={0}
        onClose={onClose}
        entries={[
          { label: 'Копировать', disabled: true, onSelect: vi.fn() },
          { kind: 'separator' },
          { label: 'Удалить', danger: true, onSelect: remove },
        ]}
      />,
    );
    fireEvent.click(screen.getByRole('menuitem', { name: 'Копировать' }));
    expect(onClose).not.toHaveBeenCalled();
    const danger = screen.getByRole('menuitem', { name: 'Удалить' });
    expect(danger.classList.contains('is-danger')).toBe(true);
    fireEvent.click(danger);
    expect(remove).toHaveBeenCalledOnce();
    expect(onClose).toHaveBeenCalledOnce();
  });

  it.each<[string, () => void]>([
    ['a mouse press outside', () => fireEvent.mouseDown(document.body)],
    ['Escape', () => fireEvent.keyDown(document, { key: 'Escape' })],
    ['a window resize', () => fireEvent(window, new Event('resize'))],
    ['a scroll anywhere', () => fireEvent.scroll(document.body)],
  ])('closes on %s', (_, act) => {
    const onClose = vi.fn();
    render(<ContextMenu x={0} y={0} entries={entries(1)} onClose={onClose} />);
    fireEvent.mouseDown(screen.getByRole('menuitem'));
    expect(onClose).not.toHaveBeenCalled();
    act();
    expect(onClose).toHaveBeenCalled();
  });

  it('takes focus, moves it with the arrow keys past disabled items and gives it back on closing', () => {
    const opener = document.createElement('button');
    document.body.append(opener);
    opener.focus();
    const { unmount } = render(
      <ContextMenu
        x={0}
        y={0}
        onClose={() => undefined}
        entries={[
          { label: 'Ответить', onSelect: vi.fn() },
          { label: 'Копировать', disabled: true, onSelect: vi.fn() },
          { kind: 'separator' },
          { label: 'Удалить', onSelect: vi.fn() },
        ]}
      />,
    );
    const focused = () => document.activeElement?.textContent;
    const press = (key: string) => fireEvent.keyDown(document.activeElement as Element, { key });
    expect(focused()).toBe('Ответить');
    const moves: [string, string][] = [
      ['ArrowDown', 'Удалить'],
      ['ArrowDown', 'Ответить'],
      ['ArrowUp', 'Удалить'],
      ['Home', 'Ответить'],
      ['End', 'Удалить'],
    ];
    for (const [key, expected] of moves) {
      press(key);
      expect([key, focused()]).toEqual([key, expected]);
    }
    unmount();
    expect(document.activeElement).toBe(opener);
    opener.remove();
  });

  it('gives focus back before the chosen item runs, so what the item opens returns focus there', () => {
    const opener = document.createElement('textarea');
    document.body.append(opener);
    opener.focus();
    let focusedWhenRun: Element | null = null;
    render(
      <ContextMenu
        x={0}
        y={0}
        onClose={() => undefined}
        entries={[{ label: 'Изменить', onSelect: () => (focusedWhenRun = document.activeElement) }]}
      />,
    );
    expect(document.activeElement?.textContent).toBe('Изменить');
    fireEvent.click(screen.getByRole('menuitem', { name: 'Изменить' }));
    expect(focusedWhenRun).toBe(opener);
    opener.remove();
  });
});
