import { act, render } from '@testing-library/react';
import { afterEach, expect, it } from 'vitest';
import { useClientStore } from './ClientStore';

const start = useClientStore.getState();
afterEach(() => useClientStore.setState(start, true));

it('redraws a view only when the value it selects changes', () => {
  let draws = 0;
  function ZoneLabel() {
    draws += 1;
    return <span>{useClientStore((state) => state.activeZone)}</span>;
  }
  const { container } = render(<ZoneLabel />);
  expect(draws).toBe(1);

  act(() => useClientStore.getState().setVoiceFocusOpen(true));
  act(() => useClientStore.getState().setActiveZone('server'));
  expect(draws).toBe(1);

  act(() => useClientStore.getState().setActiveZone('home'));
  expect(draws).toBe(2);
  expect(container.textContent).toBe('home');
});
