import { buildConfig } from '../config';
import { fieldsOf, type SignInBox, type SignInForm, type SignInTextField } from './signInForm';

interface SignInFieldsProps {
  form: SignInForm;
  onText(field: SignInTextField, value: string): void;
  onBox(box: SignInBox, checked: boolean): void;
}

interface TextFieldProps {
  placeholder: string;
  value: string;
  onChange(value: string): void;
  type?: 'text' | 'email' | 'password';
  autoComplete?: string;
  inputMode?: 'numeric';
}

function TextField({ placeholder, value, onChange, type = 'text', autoComplete, inputMode }: TextFieldProps) {
  return (
    <input
      className="auth-input"
      type={type}
      placeholder={placeholder}
      aria-label={placeholder}
      value={value}
      autoComplete={autoComplete}
      inputMode={inputMode}
      onChange={(event) => onChange(event.target.value)}
    />
  );
}

function SiteLink({ page, children }: { page: string; children: string }) {
  return (
    <a href={`${buildConfig.siteBaseUrl}/${page}`} target="_blank" rel="noopener noreferrer">
      {children}
    </a>
  );
}

function Agreements({ form, onBox }: Pick<SignInFieldsProps, 'form' | 'onBox'>) {
  return (
    <>
      <label className="auth-terms-check">
        <input
          type="checkbox"
          checked={form.termsAccepted}
          onChange={(event) => onBox('termsAccepted', event.target.checked)}
        />
        <span>
          Принимаю <SiteLink page="terms.html">соглашение</SiteLink>,{' '}
          <SiteLink page="privacy.html">политику приватности</SiteLink> и{' '}
          <SiteLink page="rules.html">правила</SiteLink>
        </span>
      </label>
      <label className="auth-terms-check">
        <input
          type="checkbox"
          checked={form.ageConfirmed}
          onChange={(event) => onBox('ageConfirmed', event.target.checked)}
        />
        <span>Мне исполнилось 16 лет</span>
      </label>
    </>
  );
}

/** The inputs of the current mode, in the order the screen shows them. */
export function SignInFields({ form, onText, onBox }: SignInFieldsProps) {
  const shown = fieldsOf(form.mode);
  const text = (field: SignInTextField) => ({
    value: form[field],
    onChange: (value: string) => onText(field, value),
  });
  return (
    <div className="auth-fields">
      {shown.username && <TextField placeholder="username" autoComplete="username" {...text('username')} />}
      {shown.email && <TextField placeholder="email" type="email" autoComplete="email" {...text('email')} />}
      {shown.password && (
        <TextField
          placeholder={form.mode === 'reset' ? 'новый пароль' : 'пароль'}
          type="password"
          autoComplete={form.mode === 'login' ? 'current-password' : 'new-password'}
          {...text('password')}
        />
      )}
      {shown.totpCode && (
        <TextField
          placeholder="2FA или recovery code"
          inputMode="numeric"
          autoComplete="one-time-code"
          {...text('totpCode')}
        />
      )}
      {shown.agreements && <Agreements form={form} onBox={onBox} />}
      {shown.verificationCode && (
        <TextField
          placeholder="код подтверждения"
          autoComplete="one-time-code"
          {...text('verificationCode')}
        />
      )}
      {shown.resetToken && <TextField placeholder="token восстановления" {...text('resetToken')} />}
    </div>
  );
}
