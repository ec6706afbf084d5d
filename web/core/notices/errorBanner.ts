import { create } from 'zustand';
import { registerAccountReset } from '../accountScope';

// The one line of text shared by every feature for failures and short confirmations.

export const TIMED_NOTICE_MS = 4000;

interface ErrorBannerState {
  text: string | null;
}

export const useErrorBanner = create<ErrorBannerState>()(() => ({ text: null }));

let pendingClear: ReturnType<typeof setTimeout> | undefined;

function cancelPendingClear(): void {
  if (pendingClear !== undefined) clearTimeout(pendingClear);
  pendingClear = undefined;
}

function setBanner(text: string | null): void {
  useErrorBanner.setState({ text });
}

/**
 * Shows the text until it is replaced or cleared; null clears the banner. An error also cancels a
 * notice's pending clear, which would otherwise wipe the error before anyone read it.
 */
export function showError(text: string | null): void {
  cancelPendingClear();
  setBanner(text);
}

/** Shows the text and clears the banner after the duration, replacing any earlier timed clear. */
export function timedNotice(text: string, durationMs: number = TIMED_NOTICE_MS): void {
  cancelPendingClear();
  setBanner(text);
  pendingClear = setTimeout(() => {
    pendingClear = undefined;
    setBanner(null);
  }, durationMs);
}

/** Opening a channel starts it with an empty banner. */
export function clearBannerForChannelOpen(): void {
  showError(null);
}

registerAccountReset('errorBanner', () => showError(null));
