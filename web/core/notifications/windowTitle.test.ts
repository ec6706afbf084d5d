import { expect, it } from 'vitest';
import { useClientStore } from '../store/ClientStore';
import { keepWindowTitle } from './windowTitle';

it('puts the sum of unread mentions in front of the title while there are any', () => {
  useClientStore.setState({ mentionCounts: [{ channel_id: 'c1', count: 2 }] });
  const stop = keepWindowTitle();
  expect(document.title).toBe('(2) Velmora');
  useClientStore.setState({
    mentionCounts: [
      { channel_id: 'c1', count: 2 },
      { channel_id: 'c2', count: 5 },
    ],
  });
  expect(document.title).toBe('(7) Velmora');
  useClientStore.setState({ mentionCounts: [{ channel_id: 'c1', count: 0 }] });
  expect(document.title).toBe('Velmora');
  useClientStore.setState({ mentionCounts: [{ channel_id: 'c1', count: 1 }] });
  stop();
  expect(document.title).toBe('Velmora');
});
