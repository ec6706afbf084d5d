import { Monitor, MonitorOff, Video, VideoOff } from 'lucide-react';
import { VoiceButton } from './VoiceButton';
import { toggleCamera, toggleScreenShare } from '../screen';
import { useOwnMedia } from '../screen';

/** The voice bar's camera and screen buttons. */
export function MediaButtons() {
  const { sharingScreen, cameraOn } = useOwnMedia();
  return (
    <>
      <VoiceButton
        label={cameraOn ? 'Выключить камеру' : 'Включить камеру'}
        icon={cameraOn ? <Video size={18} aria-hidden /> : <VideoOff size={18} aria-hidden />}
        className={cameraOn ? 'is-active' : undefined}
        pressed={cameraOn}
        onClick={toggleCamera}
      />
      <VoiceButton
        label={sharingScreen ? 'Остановить показ экрана' : 'Показать экран'}
        icon={sharingScreen ? <MonitorOff size={18} aria-hidden /> : <Monitor size={18} aria-hidden />}
        className={sharingScreen ? 'is-active' : undefined}
        pressed={sharingScreen}
        onClick={toggleScreenShare}
      />
    </>
  );
}
