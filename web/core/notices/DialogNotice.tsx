import { useEffect, useRef, useState } from 'react';
import { TIMED_NOTICE_MS } from './errorBanner';

// Dialogs keep their own notice line: the shared banner sits behind the backdrop, or out of sight
// in the home zone.

export interface Notice {
  text: string;
  isError: boolean;
}

/**
 * A success clears itself after four seconds; an error stays until the next notice replaces it, so
 * the person can read what went wrong. The timer dies with the dialog.
 */
export function useDialogNotice() {
  const [notice, setNotice] = useState<Notice | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout>>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);
  const show = (text: string, isError: boolean) => {
    clearTimeout(timer.current);
    setNotice({ text, isError });
    if (!isError) timer.current = setTimeout(() => setNotice(null), TIMED_NOTICE_MS);
  };
  return { notice, show };
}

export function DialogNotice({ notice }: { notice: Notice | null }) {
  if (!notice) return null;
  return (
    <p className={notice.isError ? 'notice is-error' : 'notice is-success'} role="status">
      {notice.text}
    </p>
  );
}
