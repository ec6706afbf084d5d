import { useEffect, useRef, useState } from 'react';
import { startMicTest, type MicTestMedia } from './micMeter';

export interface MicTest {
  running: boolean;
  level: number;
  toggle(): void;
}

/**
 * The test runs until its button is pressed again or the card closes. Each start tells whether the
 * microphone was given, so a refusal shown earlier goes once access is granted.
 */
export function useMicTest(
  deviceId: string | undefined,
  onAccess: (allowed: boolean) => void,
  media?: MicTestMedia,
): MicTest {
  const [running, setRunning] = useState(false);
  const [level, setLevel] = useState(0);
  const stop = useRef<(() => void) | null>(null);
  const starting = useRef(false);
  const mounted = useRef(true);

  const end = () => {
    stop.current?.();
    stop.current = null;
    setRunning(false);
    setLevel(0);
  };

  const begin = async () => {
    starting.current = true;
    try {
      const stopper = await startMicTest(deviceId, setLevel, media);
      // The card closed while the microphone was opening.
      if (!mounted.current) return stopper();
      stop.current = stopper;
      setRunning(true);
      onAccess(true);
    } catch {
      if (mounted.current) onAccess(false);
    } finally {
      starting.current = false;
    }
  };

  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
      stop.current?.();
      stop.current = null;
    };
  }, []);

  return {
    running,
    level,
    toggle: () => {
      if (starting.current) return;
      if (stop.current) end();
      else void begin();
    },
  };
}
