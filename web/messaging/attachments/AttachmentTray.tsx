import { File as FileIcon, Pause, X } from 'lucide-react';
import { isUploading } from './attachmentRecords';
import { removePendingAttachment } from './attachmentIntake';
import { updatePending, usePendingAttachmentsStore } from './pendingAttachmentsStore';
import { IconButton } from '../../core/ui';

/** The composer's tray of files waiting to be sent. */
export function AttachmentTray() {
  const pending = usePendingAttachmentsStore((state) => state.pending);
  if (pending.length === 0) return null;
  return (
    <ul className="attachment-tray" aria-label="Вложения">
      {pending.map((entry) => {
        const state = isUploading(entry) ? ' is-uploading' : entry.uploadError ? ' is-failed' : '';
        return (
          <li key={entry.id} className={`attachment-chip${state}`} title={entry.uploadError ?? undefined}>
            {entry.type.startsWith('image/') && entry.url ? (
              <img src={entry.url} alt="" />
            ) : (
              <FileIcon size={16} aria-hidden />
            )}
            <span className="attachment-name">{entry.name}</span>
            {isUploading(entry) && <span className="attachment-state">загрузка…</span>}
            {entry.uploadError && <span className="attachment-state is-error">ошибка</span>}
            <button
              type="button"
              className={
                entry.spoiler ? 'icon-button attachment-spoiler is-active' : 'icon-button attachment-spoiler'
              }
              title={entry.spoiler ? 'Убрать спойлер' : 'Пометить как спойлер'}
              aria-label={entry.spoiler ? 'Убрать спойлер' : 'Пометить как спойлер'}
              aria-pressed={entry.spoiler}
              onClick={() => updatePending(entry.id, { spoiler: !entry.spoiler })}
            >
              <Pause size={14} aria-hidden />
            </button>
            <IconButton
              label="Убрать файл"
              icon={<X size={14} aria-hidden />}
              onClick={() => removePendingAttachment(entry.id)}
            />
          </li>
        );
      })}
    </ul>
  );
}
