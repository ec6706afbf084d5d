import { useLayoutEffect, useRef, type ClipboardEvent, type KeyboardEvent } from 'react';
import { addFiles } from '../attachments';
import { composerPlaceholder, INPUT_CAPACITY } from './composerLimits';
import { changeDraft, handleSuggestionKey } from './composerController';
import { namePastedFile } from './screenshotName';

function onPaste(event: ClipboardEvent<HTMLTextAreaElement>): void {
  const files = Array.from(event.clipboardData.files);
  if (files.length === 0) return;
  event.preventDefault();
  const now = new Date();
  addFiles(files.map((file) => namePastedFile(file, now)));
}

/**
 * Shift+Enter is the line feed; otherwise a shown suggestion list takes the key first and plain
 * Enter sends. Enter that ends an input method's composition only confirms the composed text.
 */
function onKeyDown(event: KeyboardEvent<HTMLTextAreaElement>): void {
  if (event.key === 'Enter' && event.shiftKey) return;
  if (handleSuggestionKey(event.key)) {
    event.preventDefault();
    return;
  }
  if (event.key !== 'Enter' || event.nativeEvent.isComposing) return;
  event.preventDefault();
  event.currentTarget.form?.requestSubmit();
}

/** The box grows with its text; the style sheet caps it at eight lines, after which it scrolls. */
function useGrowWithText(draft: string) {
  const box = useRef<HTMLTextAreaElement>(null);
  useLayoutEffect(() => {
    const element = box.current;
    if (!element) return;
    element.style.height = 'auto';
    element.style.height = `${element.scrollHeight}px`;
  }, [draft]);
  return box;
}

/** The composer's text: several lines, kept as typed or pasted, line feeds included. */
export function ComposerInput({ draft, channelName }: { draft: string; channelName: string | null }) {
  const box = useGrowWithText(draft);
  return (
    <textarea
      ref={box}
      className="composer-input"
      rows={1}
      value={draft}
      maxLength={INPUT_CAPACITY}
      placeholder={composerPlaceholder(channelName)}
      disabled={channelName === null}
      aria-label="Сообщение"
      onChange={(event) => changeDraft(event.target.value)}
      onKeyDown={onKeyDown}
      onPaste={onPaste}
    />
  );
}
