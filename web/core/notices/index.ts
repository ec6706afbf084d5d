export { DialogNotice, useDialogNotice } from './DialogNotice';
export { clearBannerForChannelOpen, showError, timedNotice, useErrorBanner } from './errorBanner';
export { ErrorBanner } from './ErrorBanner';
