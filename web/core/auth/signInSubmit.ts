// What the sign-in screen's submit and resend buttons do. Each answers a patch for the form, which
// the screen applies to whatever the user has typed meanwhile, so nothing typed during a request is
// lost; a failure answers an empty patch and leaves every field as it was.

import type { SignInApi, TokenPair } from './authApi';
import { errorText } from '../api';
import {
  CODE_RESENT,
  PASSWORD_RESET_DONE,
  registerRefusal,
  REQUEST_FAILED,
  RESEND_FAILED,
  type SignInForm,
} from './signInForm';

export interface SignInEffects {
  api: SignInApi;
  /** The shared error banner; `null` clears it. */
  showError(text: string | null): void;
  /** Signing in: the shell leaves the sign-in screen once the session is set. */
  startSession(tokens: TokenPair): void;
}

export type FormPatch = Partial<SignInForm>;

export async function submitSignIn(form: SignInForm, effects: SignInEffects): Promise<FormPatch> {
  effects.showError(null);
  const refusal = form.mode === 'register' ? registerRefusal(form) : null;
  if (refusal !== null) {
    effects.showError(refusal);
    return {};
  }
  try {
    return await sendForMode(form, effects);
  } catch (error) {
    effects.showError(errorText(error, REQUEST_FAILED));
    return {};
  }
}

async function sendForMode(
  form: SignInForm,
  { api, showError, startSession }: SignInEffects,
): Promise<FormPatch> {
  switch (form.mode) {
    case 'login':
      // Only the second-factor code is trimmed; the service validates everything else as typed.
      startSession(await api.login(form.email, form.password, form.totpCode.trim()));
      return {};
    case 'register': {
      const answer = await api.register(form.username, form.email, form.password);
      return { mode: 'verify', devCode: optionalText(answer?.dev_verification_code) };
    }
    case 'verify':
      startSession(await api.verifyEmail(form.email, form.verificationCode));
      return {};
    case 'forgot': {
      const answer = await api.forgotPassword(form.email);
      return { mode: 'reset', devToken: optionalText(answer?.dev_reset_token) };
    }
    case 'reset':
      await api.resetPassword(form.resetToken, form.password);
      showError(PASSWORD_RESET_DONE);
      return { mode: 'login', devToken: null, resetToken: '', password: '' };
  }
}

export async function resendCode(form: SignInForm, { api, showError }: SignInEffects): Promise<FormPatch> {
  const email = form.email.trim();
  if (email === '') return {};
  showError(null);
  try {
    const answer = await api.resendVerificationEmail(email);
    showError(CODE_RESENT);
    return { devCode: optionalText(answer?.dev_code) };
  } catch (error) {
    showError(errorText(error, RESEND_FAILED));
    return {};
  }
}

/** Development answers carry optional codes; anything but a non-empty text counts as none. */
function optionalText(value: unknown): string | null {
  return typeof value === 'string' && value !== '' ? value : null;
}
