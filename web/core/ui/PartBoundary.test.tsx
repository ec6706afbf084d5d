import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { guarded, PART_FAILED_TEXT, PartBoundary, RELOAD_PART_LABEL } from './PartBoundary';

let failing = true;

function Fragile({ label }: { label: string }) {
  if (failing) throw new TypeError("Cannot read properties of undefined (reading 'id')");
  return <p>{label}</p>;
}

describe('a part under its boundary', () => {
  it('shows the notice in place of the failed part only, logs the error and draws it again on reload', () => {
    failing = true;
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    const Guarded = guarded('Friends', Fragile);
    render(
      <>
        <Guarded label="Друзья" />
        <PartBoundary part="Chat">
          <p>Чат работает</p>
        </PartBoundary>
      </>,
    );

    expect(screen.getByRole('alert').textContent).toContain(PART_FAILED_TEXT);
    expect(screen.getByText('Чат работает')).toBeTruthy();
    const logged = log.mock.calls.find(([first]) => first === '[ui] Friends failed');
    expect(logged?.[1]).toBeInstanceOf(TypeError);

    failing = false;
    fireEvent.click(screen.getByRole('button', { name: RELOAD_PART_LABEL }));
    expect(screen.getByText('Друзья')).toBeTruthy();
    expect(screen.queryByRole('alert')).toBeNull();
  });
});
