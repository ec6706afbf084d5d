import type { DisplayAttachment } from './attachmentRecords';

// Attachment URLs come from other people's messages; only web and local preview addresses become
// links, so a crafted record cannot run script on a click.
const LINKABLE = /^(https?:|blob:)/i;

function AttachmentLink({ attachment }: { attachment: DisplayAttachment }) {
  if (!LINKABLE.test(attachment.url)) return <span className="attachment-file">{attachment.name}</span>;
  if (attachment.type.startsWith('image/')) {
    return (
      <a className="attachment-image" href={attachment.url} target="_blank" rel="noreferrer">
        <img src={attachment.url} alt={attachment.name} loading="lazy" />
      </a>
    );
  }
  return (
    <a className="attachment-file" href={attachment.url} download={attachment.name}>
      {attachment.name}
    </a>
  );
}

/** The message's attachments; the viewer and spoiler covers come with the attachments feature. */
export function AttachmentGrid({ attachments }: { attachments: readonly DisplayAttachment[] }) {
  if (attachments.length === 0) return null;
  return (
    <div className="attachment-grid" aria-label="Вложения сообщения">
      {attachments.map((attachment) => (
        <AttachmentLink key={attachment.id} attachment={attachment} />
      ))}
    </div>
  );
}
