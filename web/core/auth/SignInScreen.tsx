import type { FormEvent } from 'react';
import '../../assets/styles/auth.css';
import { BrandLockup } from '../shell';
import { useErrorBanner } from '../notices';
import { ThemeSwitcher } from '../shell';
import { AuthBackdrop } from './AuthBackdrop';
import { SignInFields } from './SignInFields';
import { activeSwitch, SUBMIT_LABELS, type AuthMode } from './signInForm';
import { useSignInForm } from './useSignInForm';

function ModeSwitch({ mode, onMode }: { mode: AuthMode; onMode(mode: AuthMode): void }) {
  const active = activeSwitch(mode);
  const marked = (which: 'login' | 'register') => (active === which ? 'is-active' : undefined);
  return (
    <div className="segmented" role="group">
      <button type="button" className={marked('login')} onClick={() => onMode('login')}>
        Вход
      </button>
      <button type="button" className={marked('register')} onClick={() => onMode('register')}>
        Регистрация
      </button>
    </div>
  );
}

function SecondaryButtons({
  mode,
  onMode,
  onResend,
}: {
  mode: AuthMode;
  onMode(mode: AuthMode): void;
  onResend(): void;
}) {
  if (mode === 'verify') return <Ghost onClick={onResend}>Отправить код ещё раз</Ghost>;
  if (mode === 'login') return <Ghost onClick={() => onMode('forgot')}>Восстановить пароль</Ghost>;
  if (mode === 'forgot' || mode === 'reset')
    return <Ghost onClick={() => onMode('login')}>Вернуться ко входу</Ghost>;
  return null;
}

function Ghost({ onClick, children }: { onClick(): void; children: string }) {
  return (
    <button type="button" className="ghost-button" onClick={onClick}>
      {children}
    </button>
  );
}

/** The screen shown while there is no session: sign in, register, confirm the e-mail, reset the password. */
export function SignInScreen() {
  const { form, setText, setBox, setMode, submit, resend } = useSignInForm();
  const banner = useErrorBanner((state) => state.text);

  const onSubmit = (event: FormEvent) => {
    event.preventDefault();
    void submit();
  };

  return (
    <main className="auth-screen">
      <AuthBackdrop />
      {/* The service validates what is typed, so the browser's own checks stay out of the way. */}
      <form className="auth-panel" noValidate onSubmit={onSubmit}>
        <ThemeSwitcher />
        <div className="auth-brand">
          <BrandLockup />
        </div>
        <div className="auth-greeting">
          <h1>Добро пожаловать в Velmora</h1>
          <p>Общайтесь с друзьями и командой на своей Lumeo</p>
        </div>
        <ModeSwitch mode={form.mode} onMode={setMode} />
        <SignInFields form={form} onText={setText} onBox={setBox} />
        {form.devCode !== null && (
          <p className="notice" role="status">
            Dev-код: {form.devCode}
          </p>
        )}
        {form.devToken !== null && (
          <p className="notice" role="status">
            Dev-token: {form.devToken}
          </p>
        )}
        {banner && (
          <p className="notice is-error" role="alert">
            {banner}
          </p>
        )}
        <button type="submit" className="primary-button">
          {SUBMIT_LABELS[form.mode]}
        </button>
        <SecondaryButtons mode={form.mode} onMode={setMode} onResend={() => void resend()} />
      </form>
    </main>
  );
}
