import { useId, useState, type FormEvent } from 'react';
import type { Channel } from '../../core/api';
import { DialogFrame } from '../../core/ui';
import { errorText } from '../../core/api';
import { useServerStore } from '../serverStore';
import { ChannelAccessFields } from './ChannelAccessFields';
import { ChannelContentFields, type FormChange } from './ChannelContentFields';
import { closeChannelDialog } from './channelPanelStore';
import {
  accessRoles,
  canDeleteChannel,
  settingsChanges,
  settingsForm,
  type ChannelSettingsForm,
} from './channelSettingsForm';
import { deleteChannelFromList, saveChannelSettings } from './channelsController';
import { DeleteChannelButton } from './DeleteChannelButton';

type Work = 'saving' | 'deleting' | null;

function useSettingsActions(channel: Channel, form: ChannelSettingsForm) {
  const [work, setWork] = useState<Work>(null);
  const [error, setError] = useState<string | null>(null);
  async function run(kind: Exclude<Work, null>, action: () => Promise<void>, fallback: string) {
    setWork(kind);
    setError(null);
    try {
      await action();
      closeChannelDialog();
    } catch (failure) {
      setError(errorText(failure, fallback));
      setWork(null);
    }
  }
  return {
    work,
    error,
    setError,
    save: () =>
      run(
        'saving',
        () => saveChannelSettings(channel.id, settingsChanges(channel, form)),
        'Не удалось сохранить настройки',
      ),
    remove: () => run('deleting', () => deleteChannelFromList(channel.id), 'Не удалось удалить канал'),
  };
}

export function ChannelSettingsDialog({ channel }: { channel: Channel }) {
  const [form, setForm] = useState(() => settingsForm(channel));
  const roles = accessRoles(useServerStore((state) => state.roles));
  const actions = useSettingsActions(channel, form);
  const nameId = useId();
  const change = (changes: FormChange) =>
    setForm((current) => ({ ...current, ...(typeof changes === 'function' ? changes(current) : changes) }));

  function submit(event: FormEvent) {
    event.preventDefault();
    if (actions.work === null && form.name.trim() !== '') void actions.save();
  }

  return (
    <DialogFrame title={`Настройки: ${channel.name}`} className="channel-dialog" onClose={closeChannelDialog}>
      <form className="channel-form" onSubmit={submit}>
        <label htmlFor={nameId}>Название канала</label>
        <input
          id={nameId}
          value={form.name}
          maxLength={64}
          onChange={(event) => change({ name: event.target.value })}
        />
        <ChannelContentFields channel={channel} form={form} change={change} onError={actions.setError} />
        {channel.channel_type !== 'welcome' && (
          <ChannelAccessFields
            isCategory={channel.channel_type === 'category'}
            roles={roles}
            isPrivate={form.isPrivate}
            roleIds={form.roleIds}
            onPrivateChange={(isPrivate) => change({ isPrivate })}
            onRoleIdsChange={(roleIds) => change({ roleIds })}
          />
        )}
        {actions.error && (
          <p className="notice is-error" role="alert">
            {actions.error}
          </p>
        )}
        <div className="modal-actions">
          {canDeleteChannel(channel) ? (
            <DeleteChannelButton disabled={actions.work !== null} onConfirmed={() => void actions.remove()} />
          ) : (
            <p className="field-hint">Этот канал нельзя удалить</p>
          )}
          <button
            type="submit"
            className="primary-button"
            disabled={actions.work !== null || form.name.trim() === ''}
          >
            {actions.work === 'saving' ? 'Сохранение…' : 'Сохранить'}
          </button>
        </div>
      </form>
    </DialogFrame>
  );
}
