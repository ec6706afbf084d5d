import { useState, type FormEvent } from 'react';
import '../../assets/styles/auth.css';
import { canSubmitPasswordChange, type PasswordChangeOutcome } from './securityController';
import { securityController } from './session';

/** "Смена пароля" in the account settings; the session stays as it is. */
export function PasswordForm() {
  const [current, setCurrent] = useState('');
  const [next, setNext] = useState('');
  const [saving, setSaving] = useState(false);
  const [outcome, setOutcome] = useState<PasswordChangeOutcome | null>(null);
  const enabled = canSubmitPasswordChange(current, next, saving);

  const onSubmit = async (event: FormEvent) => {
    event.preventDefault();
    if (!enabled) return;
    setSaving(true);
    setOutcome(null);
    const result = await securityController.changePassword(current, next);
    setSaving(false);
    setOutcome(result);
    if (result.ok) {
      setCurrent('');
      setNext('');
    }
  };

  return (
    <form className="password-form" aria-label="Смена пароля" onSubmit={(event) => void onSubmit(event)}>
      <h3>Смена пароля</h3>
      <label>
        Текущий пароль
        <input
          type="password"
          autoComplete="current-password"
          value={current}
          onChange={(event) => setCurrent(event.target.value)}
        />
      </label>
      <label>
        Новый пароль
        <input
          type="password"
          autoComplete="new-password"
          value={next}
          onChange={(event) => setNext(event.target.value)}
        />
      </label>
      {outcome && (
        <p
          className={`notice ${outcome.ok ? 'is-success' : 'is-error'}`}
          role={outcome.ok ? 'status' : 'alert'}
        >
          {outcome.text}
        </p>
      )}
      <button type="submit" className="primary-button" disabled={!enabled}>
        {saving ? 'Сохранение...' : 'Сменить пароль'}
      </button>
    </form>
  );
}
