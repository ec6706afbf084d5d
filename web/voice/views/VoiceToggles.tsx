import { HeadphoneOff, Headphones, Mic, MicOff } from 'lucide-react';
import { toggleDeafen, toggleMute } from '../voiceController';
import { useVoiceStore } from '../voiceStore';
import { VoiceButton } from './VoiceButton';

export interface VoiceTogglesProps {
  /** The class a pressed button carries: the account bar's `is-off`, the voice bar's `is-active`. */
  pressedClass?: string;
  /** The sound button's text while not deafened. */
  deafenLabel?: string;
}

/** The microphone and sound buttons; chosen out of voice, they apply at the next join. */
export function VoiceToggles({ pressedClass = 'is-off', deafenLabel = 'Выключить звук' }: VoiceTogglesProps) {
  const muted = useVoiceStore((state) => state.muted);
  const deafened = useVoiceStore((state) => state.deafened);
  const toggles = [
    {
      name: 'microphone',
      on: muted,
      label: muted ? 'Включить микрофон' : 'Выключить микрофон',
      icon: muted ? <MicOff size={18} aria-hidden /> : <Mic size={18} aria-hidden />,
      toggle: toggleMute,
    },
    {
      name: 'sound',
      on: deafened,
      label: deafened ? 'Включить звук' : deafenLabel,
      icon: deafened ? <HeadphoneOff size={18} aria-hidden /> : <Headphones size={18} aria-hidden />,
      toggle: toggleDeafen,
    },
  ];
  return toggles.map(({ name, on, label, icon, toggle }) => (
    <VoiceButton
      key={name}
      label={label}
      icon={icon}
      className={on ? pressedClass : undefined}
      pressed={on}
      onClick={toggle}
    />
  ));
}
