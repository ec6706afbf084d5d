import { useId, type InputHTMLAttributes, type ReactNode } from 'react';

export interface TextFieldProps extends Omit<InputHTMLAttributes<HTMLInputElement>, 'onChange'> {
  label: string;
  hint?: ReactNode;
  onText(text: string): void;
}

export function TextField({ label, hint, onText, ...inputProps }: TextFieldProps) {
  const id = useId();
  return (
    <div className="field">
      <label htmlFor={id}>{label}</label>
      <input id={id} {...inputProps} onChange={(event) => onText(event.target.value)} />
      {hint && <small className="field-hint">{hint}</small>}
    </div>
  );
}
