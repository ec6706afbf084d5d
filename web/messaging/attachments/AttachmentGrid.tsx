import { File as FileIcon } from 'lucide-react';
import { useState } from 'react';
import type { DisplayAttachment } from './attachmentRecords';
import { formatFileSize } from './fileSize';
import { openImageViewer } from './imageViewerStore';

// Attachment URLs come from other people's messages; only web and local preview addresses become
// links and players, so a crafted record cannot run script on a click.
const LINKABLE = /^(https?:|blob:)/i;

interface TileProps {
  attachment: DisplayAttachment;
  hidden: boolean;
  reveal(): void;
}

const spoilerClass = (base: string, hidden: boolean): string => (hidden ? `${base} is-spoiler` : base);

function SpoilerButton({ reveal }: { reveal(): void }) {
  return (
    <button type="button" className="attachment-spoiler-button" onClick={reveal}>
      Спойлер
    </button>
  );
}

function ImageTile({ attachment, hidden, reveal }: TileProps) {
  const open = () => openImageViewer({ url: attachment.url, name: attachment.name });
  return (
    <button
      type="button"
      className={spoilerClass('attachment-image', hidden)}
      onClick={hidden ? reveal : open}
    >
      <img src={attachment.url} alt={attachment.name} loading="lazy" decoding="async" />
      {hidden && <span className="attachment-spoiler-label">Спойлер</span>}
      <span className="attachment-name">{attachment.name}</span>
    </button>
  );
}

function VideoTile({ attachment, hidden, reveal }: TileProps) {
  return (
    <div className={spoilerClass('attachment-media', hidden)}>
      <video src={attachment.url} preload="metadata" controls={!hidden} />
      <span className="attachment-name">{attachment.name}</span>
      {hidden && <SpoilerButton reveal={reveal} />}
    </div>
  );
}

function AudioTile({ attachment, hidden, reveal }: TileProps) {
  return (
    <div className={spoilerClass('attachment-audio', hidden)}>
      <span className="attachment-name">{attachment.name}</span>
      <span className="attachment-size">{formatFileSize(attachment.size)}</span>
      {hidden ? (
        <SpoilerButton reveal={reveal} />
      ) : (
        <audio src={attachment.url} controls preload="metadata" />
      )}
    </div>
  );
}

function FileTile({ attachment, hidden }: TileProps) {
  const content = (
    <>
      <FileIcon size={18} aria-hidden />
      <span className="attachment-name">{hidden ? 'Спойлер-файл' : attachment.name}</span>
      <span className="attachment-size">{formatFileSize(attachment.size)}</span>
    </>
  );
  if (!LINKABLE.test(attachment.url))
    return <span className={spoilerClass('attachment-file', hidden)}>{content}</span>;
  return (
    <a className={spoilerClass('attachment-file', hidden)} href={attachment.url} download={attachment.name}>
      {content}
    </a>
  );
}

function tileFor(attachment: DisplayAttachment) {
  if (!LINKABLE.test(attachment.url)) return FileTile;
  if (attachment.type.startsWith('image/')) return ImageTile;
  if (attachment.type.startsWith('video/')) return VideoTile;
  if (attachment.type.startsWith('audio/')) return AudioTile;
  return FileTile;
}

/** The message's attachments. Spoilers uncovered here stay uncovered while the row is shown. */
export function AttachmentGrid({ attachments }: { attachments: readonly DisplayAttachment[] }) {
  const [revealed, setRevealed] = useState<ReadonlySet<string>>(() => new Set());
  if (attachments.length === 0) return null;
  return (
    <div className="attachment-grid" role="group" aria-label="Вложения сообщения">
      {attachments.map((attachment) => {
        const Tile = tileFor(attachment);
        return (
          <Tile
            key={attachment.id}
            attachment={attachment}
            hidden={attachment.spoiler && !revealed.has(attachment.id)}
            reveal={() => setRevealed((previous) => new Set(previous).add(attachment.id))}
          />
        );
      })}
    </div>
  );
}
