import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { useShellStore } from '../shell/shellStore';
import { ConnectionDot } from './ConnectionDot';
import { useConnectionStore, type ConnectionStatus } from './connectionStore';

describe('ConnectionDot', () => {
  it.each<[boolean, ConnectionStatus, string, string]>([
    [false, 'online', 'connection-dot is-offline', 'Нет сети'],
    [false, 'connecting', 'connection-dot is-offline', 'Нет сети'],
    [true, 'online', 'connection-dot is-online', 'Realtime'],
    [true, 'connecting', 'connection-dot is-connecting', 'Подключение'],
    [true, 'offline', 'connection-dot is-offline', 'Нет realtime'],
  ])('network %s, status %s → %s "%s"', (online, status, className, tooltip) => {
    useShellStore.setState({ online });
    useConnectionStore.setState({ status });
    render(<ConnectionDot />);
    const dot = screen.getByRole('status');
    expect(dot.className).toBe(className);
    expect(dot.title).toBe(tooltip);
  });
});
