import { useId, useState, type FormEvent } from 'react';
import { DialogFrame } from '../../core/ui';
import { errorText } from '../../core/api';
import { useServerStore } from '../serverStore';
import { accessRoles } from './channelSettingsForm';
import { closeChannelDialog, type CreatableKind } from './channelPanelStore';
import { createChannelInActiveServer } from './channelsController';

const KIND_NAMES: Record<CreatableKind, string> = {
  text: 'Текстовый канал',
  voice: 'Голосовой канал',
  category: 'Категория',
};

function PrivateRoleChoice(props: { roleId: string | null; onChange(roleId: string | null): void }) {
  const roles = accessRoles(useServerStore((state) => state.roles));
  const selectId = useId();
  const firstRole = roles[0]?.id ?? null;
  return (
    <>
      <label className="checkbox-field">
        <input
          type="checkbox"
          checked={props.roleId !== null}
          disabled={roles.length === 0}
          onChange={(event) => props.onChange(event.target.checked ? firstRole : null)}
        />
        Приватный канал для одной роли
      </label>
      {roles.length === 0 && <p className="field-hint">На сервере нет ролей для приватного канала.</p>}
      {props.roleId !== null && (
        <>
          <label htmlFor={selectId}>Роль с доступом</label>
          <select id={selectId} value={props.roleId} onChange={(event) => props.onChange(event.target.value)}>
            {roles.map((role) => (
              <option key={role.id} value={role.id}>
                {role.name}
              </option>
            ))}
          </select>
        </>
      )}
    </>
  );
}

export function CreateChannelDialog({ channelType }: { channelType: CreatableKind }) {
  const [name, setName] = useState('');
  const [roleId, setRoleId] = useState<string | null>(null);
  const [working, setWorking] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const nameId = useId();

  async function submit(event: FormEvent) {
    event.preventDefault();
    if (working || name.trim() === '') return;
    setWorking(true);
    setError(null);
    try {
      await createChannelInActiveServer(name, channelType, roleId ? [roleId] : []);
      closeChannelDialog();
    } catch (failure) {
      setError(errorText(failure, 'Не удалось создать канал'));
      setWorking(false);
    }
  }

  return (
    <DialogFrame title={KIND_NAMES[channelType]} className="channel-dialog" onClose={closeChannelDialog}>
      <form className="channel-form" onSubmit={submit}>
        <label htmlFor={nameId}>Название</label>
        <input
          id={nameId}
          value={name}
          maxLength={64}
          autoFocus
          onChange={(event) => setName(event.target.value)}
        />
        {channelType !== 'category' && <PrivateRoleChoice roleId={roleId} onChange={setRoleId} />}
        {error && (
          <p className="notice is-error" role="alert">
            {error}
          </p>
        )}
        <div className="modal-actions">
          <button type="submit" className="primary-button" disabled={working || name.trim() === ''}>
            {working ? 'Создание...' : 'Создать'}
          </button>
        </div>
      </form>
    </DialogFrame>
  );
}
