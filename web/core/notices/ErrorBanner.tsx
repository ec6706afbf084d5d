import { useErrorBanner } from './errorBanner';

export interface ErrorBannerProps {
  /** The sign-in and first-run screens show the banner as an error box. */
  asError?: boolean;
}

export function ErrorBanner({ asError }: ErrorBannerProps) {
  const text = useErrorBanner((state) => state.text);
  if (!text) return null;
  return (
    <div className={asError ? 'notice is-error' : 'notice'} role="alert">
      {text}
    </div>
  );
}
