import { useEffect, useState, type FormEvent } from 'react';
import { updateAccount } from '../account';
import { errorText } from '../api';
import { useClientStore } from '../store';
import {
  accountChanges,
  accountFieldsOf,
  digitsOnly,
  PROFILE_SAVE_FAILED,
  PROFILE_SAVED,
  TAG_REFUSED,
  type AccountFields,
} from './accountForm';
import { Notice, type FormNotice } from './Notice';

/** The card "Аккаунт": name, tag and about text; e-mail is shown but cannot change yet. */
export function AccountForm() {
  const user = useClientStore((state) => state.user);
  const [fields, setFields] = useState<AccountFields>(() => accountFieldsOf(user));
  const [saving, setSaving] = useState(false);
  const [notice, setNotice] = useState<FormNotice>(null);
  // A reload of the user replaces what was typed, so the form never saves over newer data unseen.
  useEffect(() => setFields(accountFieldsOf(user)), [user]);
  const change = (field: keyof AccountFields, value: string) =>
    setFields((old) => ({ ...old, [field]: value }));

  const onSubmit = async (event: FormEvent) => {
    event.preventDefault();
    setNotice(null);
    const changes = accountChanges(fields);
    if (!changes) {
      setNotice({ ok: false, text: TAG_REFUSED });
      return;
    }
    setSaving(true);
    try {
      await updateAccount(changes);
      setNotice({ ok: true, text: PROFILE_SAVED });
    } catch (error) {
      setNotice({ ok: false, text: errorText(error, PROFILE_SAVE_FAILED) });
    } finally {
      setSaving(false);
    }
  };

  return (
    <form
      className="settings-card account-form"
      aria-label="Аккаунт"
      onSubmit={(event) => void onSubmit(event)}
    >
      <h3>Аккаунт</h3>
      <label>
        Имя пользователя
        <input
          value={fields.username}
          maxLength={32}
          autoComplete="username"
          onChange={(event) => change('username', event.target.value)}
        />
      </label>
      <label>
        Ваш ID · тег (цифры, любой длины)
        <input
          value={fields.tag}
          maxLength={32}
          inputMode="numeric"
          placeholder="1"
          onChange={(event) => change('tag', digitsOnly(event.target.value))}
        />
      </label>
      <label>
        Email
        <input value={user?.email ?? ''} readOnly title="Смена email пока не поддерживается" />
      </label>
      <label>
        О себе
        <textarea
          value={fields.bio}
          maxLength={190}
          rows={3}
          onChange={(event) => change('bio', event.target.value)}
        />
      </label>
      <Notice notice={notice} />
      <button type="submit" className="primary-button" disabled={saving || fields.username.trim() === ''}>
        {saving ? 'Сохранение...' : 'Сохранить'}
      </button>
    </form>
  );
}
