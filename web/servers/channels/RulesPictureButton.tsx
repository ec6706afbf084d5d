import { useRef, useState, type ChangeEvent } from 'react';
import { uploadImage } from '../../core/api';
import { requireAccessToken } from '../../core/auth';
import { errorText } from '../../core/api';

/** Uploads a picture and hands its address back for the rules text; failures go to `onError`. */
export function RulesPictureButton(props: {
  serverId: string;
  onUploaded(url: string): void;
  onError(text: string): void;
}) {
  const input = useRef<HTMLInputElement>(null);
  const [uploading, setUploading] = useState(false);

  async function upload(event: ChangeEvent<HTMLInputElement>) {
    const file = event.currentTarget.files?.[0];
    event.currentTarget.value = '';
    if (!file) return;
    setUploading(true);
    try {
      props.onUploaded(await uploadImage(requireAccessToken(), file, props.serverId));
    } catch (error) {
      props.onError(errorText(error, 'Не удалось загрузить картинку'));
    } finally {
      setUploading(false);
    }
  }

  return (
    <>
      <button
        type="button"
        className="ghost-button"
        disabled={uploading}
        onClick={() => input.current?.click()}
      >
        {uploading ? 'Загрузка…' : 'Вставить картинку'}
      </button>
      <input ref={input} type="file" accept="image/*" hidden onChange={upload} />
    </>
  );
}
