import { screenToken } from '../../core/api';
import type { ScreenToken } from '../../core/api';
import { accountGuard } from '../../core/accountScope';
import { currentAccessToken } from '../../core/auth';
import { invoke, isInsideHost } from '../../core/host';
import { sameId } from '../../core/ids';
import { playSound } from '../../core/realtime';
import type { ScreenQuality } from '../../core/settings';
import { showError } from '../../core/notices';
import { useClientStore } from '../../core/store';
import { messageOf } from '../engine';
import { loadedVoiceEngine } from '../engine';
import type { SourceChoice } from '../engine';
import { nativeHeightFor, type ScreenLimits, type ScreenSettings } from '../engine';
import type { VoiceTile } from '../engine';
import { useVoiceStore } from '../voiceStore';
import { screenSettings, useScreenStore } from './screenStore';

// Starting, changing and stopping a screen share, and the camera. The webview captures by itself
// everywhere but inside the host on Windows, where the host's capture program publishes instead.

const NOT_IN_VOICE = 'Сначала подключитесь к голосовому каналу';
const STILL_CONNECTING = 'Дождитесь подключения к голосовому каналу';
const GPU_SOURCE_FAILED =
  'Этот источник не снимается: игра рисуется на GPU, а Windows Graphics Capture недоступен. ' +
  'Обновите Windows до 1903+ или транслируйте весь экран.';
const SOURCE_FAILED = 'Демонстрация экрана остановилась: источник недоступен.';

export function usesNativeCapture(): boolean {
  return isInsideHost() && navigator.userAgent.includes('Windows');
}

/** Whether the signed-in user is among these tiles. */
export function hasOwnTile(tiles: VoiceTile[], userId: string | undefined): boolean {
  return userId !== undefined && tiles.some((tile) => sameId(tile.identity, userId));
}

export function isSharingScreen(): boolean {
  return hasOwnTile(useVoiceStore.getState().snapshot.screenShares, useClientStore.getState().user?.id);
}

export function isCameraOn(): boolean {
  return hasOwnTile(useVoiceStore.getState().snapshot.cameras, useClientStore.getState().user?.id);
}

interface JoinedVoice {
  channelId: string;
  accessToken: string;
  /** True while the same account is still in the same channel. */
  stillThere(): boolean;
}

/**
 * A device opened before the room connects would stay on if the join then failed, so capture waits
 * for the connection; answers whether it must wait, having said so.
 */
function refusedWhileConnecting(): boolean {
  if (!useVoiceStore.getState().connecting) return false;
  showError(STILL_CONNECTING);
  return true;
}

function joinedVoice(): JoinedVoice | null {
  const user = useClientStore.getState().user;
  const accessToken = currentAccessToken();
  const channelId = useVoiceStore.getState().joinedChannelId;
  if (!user || !accessToken || !channelId) return null;
  const sameAccount = accountGuard();
  return {
    channelId,
    accessToken,
    stillThere: () => sameAccount() && sameId(useVoiceStore.getState().joinedChannelId, channelId),
  };
}

function limitsOf(answer: ScreenToken): ScreenLimits {
  return { maxHeight: answer.max_height, maxFps: answer.max_fps };
}

async function shareThroughWebview(settings: ScreenSettings, choice?: SourceChoice): Promise<void> {
  if (refusedWhileConnecting()) return;
  const voice = joinedVoice();
  if (!voice) {
    showError(NOT_IN_VOICE);
    return;
  }
  let limits: ScreenLimits;
  try {
    limits = limitsOf(await screenToken(voice.accessToken, voice.channelId));
  } catch (error) {
    if (voice.stillThere()) showError(`Стрим экрана не удался: ${messageOf(error)}`);
    return;
  }
  if (!voice.stillThere()) return;
  const published = await loadedVoiceEngine()?.startScreenShare(settings, limits, choice);
  // The chooser may have been cancelled; the sound marks a share that really went out.
  if (published) playSound('stream-start');
}

async function shareNatively(settings: ScreenSettings, choice: SourceChoice): Promise<void> {
  if (refusedWhileConnecting()) return;
  const voice = joinedVoice();
  if (!voice) {
    showError(NOT_IN_VOICE);
    return;
  }
  try {
    const answer = await screenToken(voice.accessToken, voice.channelId);
    if (!voice.stillThere()) return;
    await invoke('start_native_screen_share', {
      url: answer.url,
      token: answer.token,
      kind: choice.kind,
      id: choice.kind === 'window' ? choice.windowId : choice.screenId,
      height: nativeHeightFor(settings.quality),
      maxHeight: answer.max_height,
      fps: Math.min(settings.fps, answer.max_fps),
      audio: settings.audio,
    });
    if (voice.stillThere()) playSound('stream-start');
  } catch (error) {
    if (voice.stillThere()) showError(`Демонстрация не удалась: ${messageOf(error)}`);
  }
}

/** The voice bar's screen button while not sharing. */
export async function requestScreenShare(): Promise<void> {
  if (usesNativeCapture()) {
    // Whether the user is in voice is checked when the picker hands over its choice.
    useScreenStore.setState({ pickerOpen: true });
    return;
  }
  await shareThroughWebview(screenSettings());
}

/** "Начать показ" in the picker. */
export async function shareFromPicker(choice: SourceChoice, settings: ScreenSettings): Promise<void> {
  useScreenStore.setState({ pickerOpen: false });
  if (usesNativeCapture()) await shareNatively(settings, choice);
  else await shareThroughWebview(settings, choice);
}

/** The voice bar's screen button while sharing, and one's own tile's stop button. */
export async function stopScreenSharing(): Promise<void> {
  if (usesNativeCapture()) invoke('stop_native_screen_share').catch(() => undefined);
  await loadedVoiceEngine()?.stopScreenShare();
  playSound('stream-stop');
}

export function toggleScreenShare(): void {
  void (isSharingScreen() ? stopScreenSharing() : requestScreenShare());
}

/** The host's capture program gave up on its source. */
export function reportNativeCaptureFailure(text: string): void {
  showError(String(text).includes('GDI') ? GPU_SOURCE_FAILED : SOURCE_FAILED);
  void loadedVoiceEngine()?.stopScreenShare();
}

async function applyToRunningShare(): Promise<void> {
  const voice = joinedVoice();
  if (!voice || !isSharingScreen()) return;
  try {
    const answer = await screenToken(voice.accessToken, voice.channelId);
    if (!voice.stillThere()) return;
    await loadedVoiceEngine()?.applyScreenQuality(screenSettings(), limitsOf(answer));
  } catch (error) {
    if (voice.stillThere()) showError(messageOf(error) || 'Не удалось сменить качество трансляции');
  }
}

/** Stored for the next share, and applied at once to a running one. */
export async function changeScreenQuality(quality: ScreenQuality): Promise<void> {
  useScreenStore.getState().setQuality(quality);
  await applyToRunningShare();
}

export async function changeScreenFps(fps: number): Promise<void> {
  useScreenStore.getState().setFps(fps);
  await applyToRunningShare();
}

/** Only stored: the sound of a running share cannot be added or taken away. */
export function changeScreenAudio(audio: boolean): void {
  useScreenStore.getState().setAudio(audio);
}

/** One's own tile's quality select; only a native capture can change its size this way. */
export function setNativeScreenHeight(height: number): void {
  if (isInsideHost()) invoke('set_native_screen_height', { height }).catch(() => undefined);
}

export function toggleCamera(): void {
  const turnOn = !isCameraOn();
  if (turnOn && refusedWhileConnecting()) return;
  void loadedVoiceEngine()?.setCameraEnabled(turnOn);
}
