import { create } from 'zustand';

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

/** Shows the text until it is replaced or cleared; null clears the banner. */
export function showError(text: string | null): void {
  useErrorBanner.setState({ text });
}

/** Shows the text and clears the banner after the duration, replacing any earlier timed clear. */
export function timedNotice(text: string, durationMs: number = TIMED_NOTICE_MS): void {
  cancelPendingClear();
  showError(text);
  pendingClear = setTimeout(() => {
    pendingClear = undefined;
    showError(null);
  }, durationMs);
}

/** Opening a channel starts it with an empty banner. */
export function clearBannerForChannelOpen(): void {
  cancelPendingClear();
  showError(null);
}
