import type { DisplayAttachment } from './attachmentRecords';

/** The message's attachments; the viewer and spoiler covers come with the attachments feature. */
export function AttachmentGrid({ attachments }: { attachments: readonly DisplayAttachment[] }) {
  if (attachments.length === 0) return null;
  return (
    <div className="attachment-grid" aria-label="Вложения сообщения">
      {attachments.map((attachment) =>
        attachment.type.startsWith('image/') ? (
          <a
            key={attachment.id}
            className="attachment-image"
            href={attachment.url}
            target="_blank"
            rel="noreferrer"
          >
            <img src={attachment.url} alt={attachment.name} loading="lazy" />
          </a>
        ) : (
          <a key={attachment.id} className="attachment-file" href={attachment.url} download={attachment.name}>
            {attachment.name}
          </a>
        ),
      )}
    </div>
  );
}
