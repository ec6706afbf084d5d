import { useState, type FormEvent } from 'react';
import { errorText } from '../../core/api';
import { sendFriendRequest } from './friendsController';

export const REQUEST_FAILED = 'Не удалось отправить заявку';

export function AddFriendForm() {
  const [text, setText] = useState('');
  const [sending, setSending] = useState(false);
  const [sent, setSent] = useState<string | null>(null);
  const [error, setError] = useState<string | null>(null);

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    const target = text.trim();
    if (target === '' || sending) return;
    setSending(true);
    setSent(null);
    setError(null);
    try {
      await sendFriendRequest(target);
      setSent(`Заявка отправлена: ${target}`);
      setText('');
    } catch (failure) {
      setError(errorText(failure, REQUEST_FAILED));
    } finally {
      setSending(false);
    }
  };

  return (
    <form className="add-friend-form" onSubmit={(event) => void submit(event)}>
      <h2 className="friends-heading">Добавить в друзья</h2>
      <p>Введите тег пользователя в формате имя#0000 или его email.</p>
      <div className="add-friend-row">
        <input
          aria-label="Тег или email"
          placeholder="имя#0000 или email"
          value={text}
          onChange={(event) => {
            setText(event.target.value);
            setSent(null);
            setError(null);
          }}
        />
        <button type="submit" className="primary-button" disabled={sending || text.trim() === ''}>
          {sending ? 'Отправка…' : 'Отправить заявку'}
        </button>
      </div>
      {sent && (
        <p className="notice is-success" role="status">
          {sent}
        </p>
      )}
      {error && (
        <p className="notice is-error" role="alert">
          {error}
        </p>
      )}
    </form>
  );
}
