import { Link } from 'lucide-react';
import { useMemo } from 'react';
import { previewDetail, previewUrl } from './linkPreview';

/** The card under a message's text for the first web address in it. */
export function LinkPreview({ content }: { content: string }) {
  const url = useMemo(() => previewUrl(content), [content]);
  if (!url) return null;
  return (
    <a className="link-preview" href={url.href} target="_blank" rel="noopener noreferrer">
      <Link size={16} aria-hidden />
      <span className="link-preview-text">
        <strong>{url.hostname}</strong>
        <span className="link-preview-path">{previewDetail(url)}</span>
      </span>
    </a>
  );
}
