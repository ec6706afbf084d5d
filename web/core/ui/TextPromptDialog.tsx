import { X } from 'lucide-react';
import { useId, useRef, useState, type FormEvent, type ReactNode } from 'react';
import { ModalBackdrop } from './ModalBackdrop';
import { IconButton } from './IconButton';

export const DEFAULT_SUBMIT_LABEL = 'Сохранить';
export const SAVE_FAILED = 'Не удалось сохранить';

export interface TextPromptDialogProps {
  icon?: ReactNode;
  title: string;
  label: string;
  initialValue?: string;
  placeholder?: string;
  multiline?: boolean;
  inputType?: string;
  maxLength?: number;
  submitLabel?: string;
  hint?: string;
  allowEmpty?: boolean;
  /** Checked against the trimmed value before submit is enabled. */
  isValid?(trimmed: string): boolean;
  /** Receives the trimmed value; a rejection keeps the dialog open with the error's message. */
  onSubmit(value: string): Promise<void> | void;
  onClose(): void;
}

function failureText(error: unknown): string {
  return error instanceof Error && error.message ? error.message : SAVE_FAILED;
}

export function TextPromptDialog(props: TextPromptDialogProps) {
  const { icon, title, label, placeholder, multiline, inputType, maxLength, hint } = props;
  const [value, setValue] = useState(props.initialValue ?? '');
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const fieldId = useId();
  const closed = useRef(false);
  // A save that ends after the user already closed the dialog must not close it a second time.
  const onClose = () => {
    if (closed.current) return;
    closed.current = true;
    props.onClose();
  };
  const trimmed = value.trim();
  const canSubmit = (trimmed !== '' || props.allowEmpty === true) && (props.isValid?.(trimmed) ?? true);

  async function submit(event: FormEvent) {
    event.preventDefault();
    if (!canSubmit || saving) return;
    setSaving(true);
    setError(null);
    try {
      await props.onSubmit(trimmed);
      onClose();
    } catch (failure) {
      setError(failureText(failure));
      setSaving(false);
    }
  }

  const fieldProps = {
    id: fieldId,
    value,
    placeholder,
    maxLength,
    autoFocus: true,
    onChange: (event: { target: { value: string } }) => setValue(event.target.value),
  };
  return (
    <ModalBackdrop onClose={onClose}>
      <form
        className="modal text-prompt"
        role="dialog"
        aria-modal="true"
        aria-label={title}
        onSubmit={submit}
      >
        <header className="modal-header">
          {icon}
          <h2>{title}</h2>
          <IconButton label="Закрыть" icon={<X size={18} aria-hidden />} onClick={onClose} />
        </header>
        <label htmlFor={fieldId}>{label}</label>
        {multiline ? (
          <textarea rows={4} {...fieldProps} />
        ) : (
          <input type={inputType ?? 'text'} {...fieldProps} />
        )}
        {hint && <p className="modal-hint">{hint}</p>}
        {error && (
          <p className="notice is-error" role="alert">
            {error}
          </p>
        )}
        <footer className="modal-actions">
          <button type="submit" className="primary-button" disabled={!canSubmit || saving}>
            {saving ? 'Сохранение...' : (props.submitLabel ?? DEFAULT_SUBMIT_LABEL)}
          </button>
        </footer>
      </form>
    </ModalBackdrop>
  );
}
