import '../../assets/styles/profile-edit.css';
import { X } from 'lucide-react';
import { useState, type ComponentType, type FormEvent } from 'react';
import { updateAccount } from '../account';
import type { Cosmetic, CosmeticKind } from '../api';
import { errorText } from '../api';
import { CosmeticsGallery } from '../cosmetics';
import { PROFILE_SAVE_FAILED, PROFILE_SAVED } from '../settingsScreen';
import { Notice, type FormNotice } from '../settingsScreen';
import { setZone } from '../shell';
import { useClientStore } from '../store';
import { Avatar } from '../ui';
import { IconButton } from '../ui';
import { ModalBackdrop } from '../ui';
import { withNameplate } from '../ui';
import { closeProfileDialog, useProfileDialogStore } from './profileDialogStore';
import {
  profileImageChanges,
  profileImagesOf,
  withPickedCosmetic,
  type ProfileImages,
} from './profileImages';
import { ServerTagOptions } from './ServerTagOptions';

/** The image-upload field the servers feature draws; the application hands it in. */
export interface ImageFieldProps {
  label: string;
  kind: 'avatar' | 'banner';
  value: string;
  onChange(value: string): void;
}

export interface ProfileEditDialogProps {
  ImageField: ComponentType<ImageFieldProps>;
}

const GALLERY_KINDS: readonly CosmeticKind[] = [
  'avatar',
  'banner',
  'frame',
  'profile_background',
  'profile_frame',
];

interface PreviewProps {
  images: ProfileImages;
  username: string;
  change(change: Partial<ProfileImages>): void;
}

function AvatarFramePreview({ images, username, change }: PreviewProps) {
  return (
    <div className="profile-preview">
      <Avatar name={username} size={72} imageUrl={images.avatar_url} frameUrl={images.avatar_frame_url} />
      <div className="profile-preview-text">
        <strong>Рамка аватара</strong>
        {images.avatar_frame_url ? (
          <button type="button" className="link-button" onClick={() => change({ avatar_frame_url: '' })}>
            Убрать рамку
          </button>
        ) : (
          <span className="profile-dialog-hint">Выберите рамку ниже — она наложится на аватар.</span>
        )}
      </div>
    </div>
  );
}

function NameplatePreview({ images, username, change }: PreviewProps) {
  const plate = withNameplate('profile-sample-card', images.profile_background_url);
  const hasAny = images.profile_background_url !== '' || images.profile_frame_url !== '';
  return (
    <div className="profile-preview">
      <div className={plate.className} style={plate.style}>
        <span className="profile-sample-name">{username || 'Ваш ник'}</span>
        {images.profile_frame_url && (
          <img className="profile-sample-frame" src={images.profile_frame_url} alt="" />
        )}
      </div>
      <div className="profile-preview-text">
        <strong>Бейджик и рамка профиля</strong>
        {hasAny ? (
          <button
            type="button"
            className="link-button"
            onClick={() => change({ profile_background_url: '', profile_frame_url: '' })}
          >
            Убрать бейджик и рамку
          </button>
        ) : (
          <span className="profile-dialog-hint">Выберите бейджик и рамку профиля ниже.</span>
        )}
      </div>
    </div>
  );
}

function ProfileEditForm({ ImageField }: ProfileEditDialogProps) {
  const user = useClientStore((state) => state.user);
  const [images, setImages] = useState(() => profileImagesOf(user));
  const [saving, setSaving] = useState(false);
  const [notice, setNotice] = useState<FormNotice>(null);
  const change = (next: Partial<ProfileImages>) => setImages((old) => ({ ...old, ...next }));
  const username = user?.username ?? '';

  const onSubmit = async (event: FormEvent) => {
    event.preventDefault();
    setNotice(null);
    setSaving(true);
    try {
      await updateAccount(profileImageChanges(images));
      setNotice({ ok: true, text: PROFILE_SAVED });
    } catch (error) {
      setNotice({ ok: false, text: errorText(error, PROFILE_SAVE_FAILED) });
    } finally {
      setSaving(false);
    }
  };

  const openShop = () => {
    closeProfileDialog();
    setZone('shop');
  };

  return (
    <form
      className="welcome-dialog is-wide profile-edit-dialog"
      aria-label="Профиль"
      onSubmit={(e) => void onSubmit(e)}
    >
      <header className="profile-edit-head">
        <h2>Профиль</h2>
        <IconButton label="Закрыть" icon={<X size={18} aria-hidden />} onClick={closeProfileDialog} />
      </header>
      <ImageField
        label="Аватар"
        kind="avatar"
        value={images.avatar_url}
        onChange={(url) => change({ avatar_url: url })}
      />
      <ImageField
        label="Баннер профиля"
        kind="banner"
        value={images.banner_url}
        onChange={(url) => change({ banner_url: url })}
      />
      <AvatarFramePreview images={images} username={username} change={change} />
      <NameplatePreview images={images} username={username} change={change} />
      <ServerTagOptions />
      <CosmeticsGallery
        kinds={GALLERY_KINDS}
        onPick={(item: Cosmetic) => setImages((old) => withPickedCosmetic(old, item))}
        onShop={openShop}
      />
      <Notice notice={notice} />
      <button type="submit" className="primary-button" disabled={saving}>
        {saving ? 'Сохранение...' : 'Сохранить'}
      </button>
    </form>
  );
}

/** "Профиль" from the account menu: the user's images and the server tag they wear. */
export function ProfileEditDialog({ ImageField }: ProfileEditDialogProps) {
  const open = useProfileDialogStore((state) => state.open);
  if (!open) return null;
  return (
    <ModalBackdrop onClose={closeProfileDialog}>
      <ProfileEditForm ImageField={ImageField} />
    </ModalBackdrop>
  );
}
