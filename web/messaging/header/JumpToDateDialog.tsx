import type { FormEvent } from 'react';
import { DialogFrame } from '../../core/ui';
import { jumpToDate } from './headerActions';
import { closeHeaderDialog, useHeaderStore } from './headerStore';

export function JumpToDateDialog() {
  const date = useHeaderStore((state) => state.jumpDate);
  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (date) jumpToDate(date);
  };
  return (
    <DialogFrame title="Перейти к дате" className="jump-date-dialog" onClose={closeHeaderDialog}>
      <form className="jump-date-form" onSubmit={submit}>
        <input
          type="date"
          aria-label="Дата"
          value={date}
          autoFocus
          onChange={(event) => useHeaderStore.setState({ jumpDate: event.target.value })}
        />
        <p className="modal-hint">Переход среди уже загруженных сообщений канала.</p>
        <footer className="modal-actions">
          <button type="submit" className="primary-button" disabled={date === ''}>
            Перейти
          </button>
        </footer>
      </form>
    </DialogFrame>
  );
}
