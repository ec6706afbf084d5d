import { useState } from 'react';
import type { Server } from '../../core/api';
import { DialogFrame } from '../../core/ui';
import { errorText } from '../../core/api';
import { deleteServerAndLeave } from '../serversController';

export interface DeleteServerDialogProps {
  server: Server;
  onClose(): void;
}

/** Deleting needs the name typed exactly: no trimming, case-sensitive. */
export function DeleteServerDialog({ server, onClose }: DeleteServerDialogProps) {
  const [typed, setTyped] = useState('');
  const [working, setWorking] = useState(false);
  const [error, setError] = useState<string | null>(null);

  async function confirm() {
    setWorking(true);
    setError(null);
    try {
      await deleteServerAndLeave(server.id);
      onClose();
    } catch (failure) {
      setError(errorText(failure, 'Не удалось удалить сервер'));
      setWorking(false);
    }
  }

  return (
    <DialogFrame title="Удалить сервер" className="delete-server-dialog" onClose={onClose}>
      <p>Это действие необратимо. Чтобы удалить «{server.name}», введите его название полностью.</p>
      <label className="field">
        <span>Название сервера</span>
        <input value={typed} placeholder={server.name} onChange={(event) => setTyped(event.target.value)} />
      </label>
      {error && (
        <p className="notice is-error" role="alert">
          {error}
        </p>
      )}
      <div className="server-dialog-actions">
        <button
          type="button"
          className="danger-button"
          disabled={working || typed !== server.name}
          onClick={() => void confirm()}
        >
          {working ? 'Удаление...' : 'Удалить сервер'}
        </button>
      </div>
    </DialogFrame>
  );
}
