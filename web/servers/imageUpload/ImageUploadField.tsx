import { ImageIcon } from 'lucide-react';
import { useId, useRef, useState, type ChangeEvent } from 'react';
import { IMAGE_ACCEPT, IMAGE_KINDS, imageHint, type ImageKind } from './imageKinds';
import { uploadImageFile } from './uploadImageFile';

export interface ImageUploadFieldProps {
  label: string;
  kind: ImageKind;
  value: string;
  onChange(value: string): void;
}

function buttonText(uploading: boolean, hasValue: boolean): string {
  if (uploading) return 'Загрузка…';
  return hasValue ? 'Заменить' : 'Загрузить';
}

export function ImageUploadField({ label, kind, value, onChange }: ImageUploadFieldProps) {
  const inputRef = useRef<HTMLInputElement>(null);
  const labelId = useId();
  const [uploading, setUploading] = useState(false);
  const [error, setError] = useState<string | null>(null);

  async function onFileChosen(event: ChangeEvent<HTMLInputElement>) {
    const input = event.currentTarget;
    const file = input.files?.[0];
    // Cleared at once so choosing the same file again fires another change.
    input.value = '';
    if (!file) return;
    setError(null);
    setUploading(true);
    const outcome = await uploadImageFile(file, kind);
    setUploading(false);
    if ('url' in outcome) onChange(outcome.url);
    else setError(outcome.error);
  }

  return (
    <div className={`image-upload-field is-${kind}`} role="group" aria-labelledby={labelId}>
      <span className="image-upload-label" id={labelId}>
        {label}
      </span>
      <div className="image-upload-row">
        <div className={`image-upload-preview is-${IMAGE_KINDS[kind].shape}`}>
          {value ? <img src={value} alt="" /> : <ImageIcon aria-hidden="true" />}
        </div>
        <div className="image-upload-actions">
          <button
            type="button"
            className="ghost-button"
            disabled={uploading}
            onClick={() => inputRef.current?.click()}
          >
            {buttonText(uploading, value !== '')}
          </button>
          {value !== '' && (
            <button type="button" className="ghost-button" disabled={uploading} onClick={() => onChange('')}>
              Убрать
            </button>
          )}
        </div>
      </div>
      <p className="image-upload-hint">{imageHint(kind)}</p>
      {error && (
        <p className="image-upload-error" role="alert">
          {error}
        </p>
      )}
      <input
        ref={inputRef}
        type="file"
        hidden
        accept={IMAGE_ACCEPT}
        aria-label={label}
        onChange={(event) => void onFileChosen(event)}
      />
    </div>
  );
}
