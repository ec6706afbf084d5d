import { useEffect, useState } from 'react';
import { buildConfig } from '../../core/config';
import type { Server } from '../../core/api';
import { useAccessToken } from '../../core/auth';
import { DialogFrame } from '../../core/ui';
import { EmojiManager } from '../emoji';
import { ImageUploadField } from '../imageUpload';
import { CosmeticGallery } from './CosmeticGallery';
import { NO_EXTRAS, loadProfileExtras, type ProfileExtras } from './profileExtras';
import {
  CATEGORY_MAX_LENGTH,
  DESCRIPTION_MAX_LENGTH,
  NAME_MAX_LENGTH,
  SLUG_MAX_LENGTH,
  canSaveProfile,
  iconHint,
  initialProfileForm,
  type ServerProfileForm,
} from './profileForm';
import { saveProfileForm } from './saveProfile';
import { inviteBaseWithoutScheme, normaliseServerSlug } from './serverSlug';
import { TagFields } from './TagFields';
import { TextField } from './TextField';

export interface ServerProfileDialogProps {
  server: Server;
  isOwner: boolean;
  onClose(): void;
  onDelete(): void;
}

function useProfileExtras(serverId: string): ProfileExtras {
  const token = useAccessToken();
  const [extras, setExtras] = useState<ProfileExtras>(NO_EXTRAS);
  useEffect(() => {
    if (!token) return;
    let current = true;
    void loadProfileExtras(token, serverId).then((loaded) => current && setExtras(loaded));
    return () => {
      current = false;
    };
  }, [token, serverId]);
  return extras;
}

export function ServerProfileDialog({ server, isOwner, onClose, onDelete }: ServerProfileDialogProps) {
  const extras = useProfileExtras(server.id);
  const [form, setForm] = useState(() => initialProfileForm(server));
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const change = (changes: Partial<ServerProfileForm>) =>
    setForm((previous) => ({ ...previous, ...changes }));

  async function save() {
    setSaving(true);
    setError(null);
    const failure = await saveProfileForm(server.id, form);
    setSaving(false);
    if (failure) setError(failure);
    else onClose();
  }

  return (
    <DialogFrame title="Профиль сервера" className="server-profile-dialog" onClose={onClose}>
      <form
        className="server-profile-form"
        onSubmit={(event) => {
          event.preventDefault();
          void save();
        }}
      >
        <TextField
          label="Название сервера"
          value={form.name}
          maxLength={NAME_MAX_LENGTH}
          onText={(name) => change({ name })}
        />
        <TextField
          label="ID сервера"
          value={form.slug}
          maxLength={SLUG_MAX_LENGTH}
          spellCheck={false}
          placeholder="velmora"
          onText={(slug) => change({ slug })}
          hint={
            <>
              По нему сервер находят точно — имена могут повторяться. Виден в ссылке-приглашении:{' '}
              {inviteBaseWithoutScheme(buildConfig.siteBaseUrl)}
              <b>{normaliseServerSlug(form.slug) || 'id'}</b>/…
            </>
          }
        />
        <TextField
          label="Описание"
          value={form.description}
          maxLength={DESCRIPTION_MAX_LENGTH}
          placeholder="Пара слов о сервере"
          onText={(description) => change({ description })}
          hint="Не больше 50 символов — описание целиком видно в шапке сервера."
        />
        <div className="field">
          <ImageUploadField
            label="Иконка сервера"
            kind="icon"
            value={form.iconUrl}
            onChange={(iconUrl) => change({ iconUrl })}
          />
          {extras.serverIcons.length > 0 && (
            <>
              <CosmeticGallery
                items={extras.serverIcons}
                selectedUrl={form.iconUrl}
                onPick={(iconUrl) => change({ iconUrl })}
              />
              <small className="field-hint">
                Выбранная картинка подставится в поле выше — не забудьте нажать «Сохранить».
              </small>
            </>
          )}
          <small className="field-hint">{iconHint(extras.fuel)}</small>
        </div>
        <div className="field">
          <ImageUploadField
            label="Баннер сервера"
            kind="banner"
            value={form.bannerUrl}
            onChange={(bannerUrl) => change({ bannerUrl })}
          />
          <small className="field-hint">
            Баннер доступен серверам с топливом (уровень 1 и выше) или владельцу с «Lumeo-подпиской».
          </small>
        </div>
        <TagFields
          fuel={extras.fuel}
          server={server}
          form={form}
          tagIcons={extras.tagIcons}
          onChange={change}
        />
        <label className="field checkbox-field">
          <input
            type="checkbox"
            checked={form.discoverable}
            onChange={(event) => change({ discoverable: event.target.checked })}
          />
          <span>Показывать сервер в каталоге</span>
        </label>
        <small className="field-hint">
          Сервер появится в «Обзоре серверов», и в него смогут вступать без приглашения.
        </small>
        {form.discoverable && (
          <TextField
            label="Раздел каталога"
            value={form.category}
            maxLength={CATEGORY_MAX_LENGTH}
            placeholder="Игры, музыка, учёба…"
            onText={(category) => change({ category })}
          />
        )}
        <EmojiManager serverId={server.id} fuel={extras.fuel} />
        {error && (
          <p className="notice is-error" role="alert">
            {error}
          </p>
        )}
        <div className="server-dialog-actions">
          <button type="submit" className="primary-button" disabled={saving || !canSaveProfile(form)}>
            {saving ? 'Сохранение...' : 'Сохранить'}
          </button>
          {isOwner && (
            <button type="button" className="danger-button" onClick={onDelete}>
              Удалить сервер
            </button>
          )}
        </div>
      </form>
    </DialogFrame>
  );
}
