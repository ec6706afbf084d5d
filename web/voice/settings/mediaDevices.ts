import { useEffect, useState } from 'react';

// The audio devices for the settings card. Device names stay hidden until the page may use the
// microphone, so the card asks for it once (and lets go at once) before listing.

export interface AudioDevices {
  inputs: MediaDeviceInfo[];
  outputs: MediaDeviceInfo[];
  /** The microphone was refused: the lists lack names and the test cannot run. */
  micRefused: boolean;
}

const NONE: AudioDevices = { inputs: [], outputs: [], micRefused: false };

const FALLBACK_NAMES: Record<'audioinput' | 'audiooutput', string> = {
  audioinput: 'Микрофон',
  audiooutput: 'Динамик',
};

export function deviceLabel(
  device: Pick<MediaDeviceInfo, 'label' | 'deviceId'>,
  kind: 'audioinput' | 'audiooutput',
) {
  return device.label || `${FALLBACK_NAMES[kind]} ${device.deviceId.slice(0, 6)}`;
}

async function askForMicrophoneOnce(devices: MediaDevices): Promise<boolean> {
  try {
    const stream = await devices.getUserMedia({ audio: true });
    for (const track of stream.getTracks()) track.stop();
    return true;
  } catch {
    return false;
  }
}

async function listAudioDevices(
  devices: MediaDevices,
): Promise<Pick<AudioDevices, 'inputs' | 'outputs'> | null> {
  try {
    const all = await devices.enumerateDevices();
    return {
      inputs: all.filter((device) => device.kind === 'audioinput'),
      outputs: all.filter((device) => device.kind === 'audiooutput'),
    };
  } catch {
    return null;
  }
}

/** The lists, read when the card opens and again whenever the system's devices change. */
export function useAudioDevices(): [AudioDevices, (refused: boolean) => void] {
  const [state, setState] = useState<AudioDevices>(NONE);
  useEffect(() => {
    const devices = typeof navigator === 'undefined' ? undefined : navigator.mediaDevices;
    if (!devices) return;
    let open = true;
    const refresh = async () => {
      const lists = await listAudioDevices(devices);
      if (open && lists) setState((current) => ({ ...current, ...lists }));
    };
    void askForMicrophoneOnce(devices).then((allowed) => {
      if (!open) return;
      setState((current) => ({ ...current, micRefused: !allowed }));
      void refresh();
    });
    devices.addEventListener('devicechange', refresh);
    return () => {
      open = false;
      devices.removeEventListener('devicechange', refresh);
    };
  }, []);
  const markRefused = (micRefused: boolean) => setState((current) => ({ ...current, micRefused }));
  return [state, markRefused];
}
