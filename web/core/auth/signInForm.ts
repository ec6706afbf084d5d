// The sign-in screen's own state: its five modes, the fields they share, and which of them each mode
// shows. No React and no DOM: the screen renders it and the submit rules read it.

export type AuthMode = 'login' | 'register' | 'verify' | 'forgot' | 'reset';

export interface SignInForm {
  mode: AuthMode;
  email: string;
  username: string;
  /** In reset mode this is the new password. */
  password: string;
  verificationCode: string;
  totpCode: string;
  resetToken: string;
  termsAccepted: boolean;
  ageConfirmed: boolean;
  devCode: string | null;
  devToken: string | null;
}

export type SignInTextField =
  'email' | 'username' | 'password' | 'verificationCode' | 'totpCode' | 'resetToken';
export type SignInBox = 'termsAccepted' | 'ageConfirmed';

export const initialSignInForm: SignInForm = {
  mode: 'login',
  email: '',
  username: '',
  password: '',
  verificationCode: '',
  totpCode: '',
  resetToken: '',
  termsAccepted: false,
  ageConfirmed: false,
  devCode: null,
  devToken: null,
};

export const TERMS_REQUIRED =
  'Нужно принять пользовательское соглашение, политику приватности и правила сервиса.';
export const AGE_REQUIRED = 'Сервис доступен с 16 лет — подтвердите возраст.';
export const PASSWORD_RESET_DONE = 'Пароль обновлен. Войдите с новым паролем.';
export const CODE_RESENT = 'Код подтверждения отправлен повторно.';
export const REQUEST_FAILED = 'Ошибка запроса';
export const RESEND_FAILED = 'Не удалось отправить код';

/** Why a registration may not be sent yet; the terms come first when both boxes are empty. */
export function registerRefusal(form: SignInForm): string | null {
  if (!form.termsAccepted) return TERMS_REQUIRED;
  if (!form.ageConfirmed) return AGE_REQUIRED;
  return null;
}

/** Which of the two switch buttons is marked: verifying still belongs to registering. */
export function activeSwitch(mode: AuthMode): 'login' | 'register' | null {
  if (mode === 'login') return 'login';
  if (mode === 'register' || mode === 'verify') return 'register';
  return null;
}

export const SUBMIT_LABELS: Record<AuthMode, string> = {
  login: 'Вход',
  register: 'Создать аккаунт',
  verify: 'Подтвердить',
  forgot: 'Получить token',
  reset: 'Сменить пароль',
};

export interface ModeFields {
  username: boolean;
  email: boolean;
  password: boolean;
  totpCode: boolean;
  agreements: boolean;
  verificationCode: boolean;
  resetToken: boolean;
}

export function fieldsOf(mode: AuthMode): ModeFields {
  return {
    username: mode === 'register',
    email: mode !== 'reset',
    password: mode === 'login' || mode === 'register' || mode === 'reset',
    totpCode: mode === 'login',
    agreements: mode === 'register',
    verificationCode: mode === 'verify',
    resetToken: mode === 'reset',
  };
}
