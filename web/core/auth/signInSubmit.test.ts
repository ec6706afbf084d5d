import { describe, expect, it, vi } from 'vitest';
import type { SignInApi } from './authApi';
import { initialSignInForm, type AuthMode } from './signInForm';
import { resendCode, submitSignIn } from './signInSubmit';

const silentFailure = () => Promise.reject(new Error(''));

function failingApi(): SignInApi {
  return {
    login: silentFailure,
    register: silentFailure,
    verifyEmail: silentFailure,
    resendVerificationEmail: silentFailure,
    forgotPassword: silentFailure,
    resetPassword: silentFailure,
  };
}

const agreed = { termsAccepted: true, ageConfirmed: true, email: 'a@b.ru' };

describe('failures without a message', () => {
  it.each<AuthMode>(['login', 'register', 'verify', 'forgot', 'reset'])(
    'show "Ошибка запроса" in %s mode and change no field',
    async (mode) => {
      const showError = vi.fn();
      const patch = await submitSignIn(
        { ...initialSignInForm, ...agreed, mode },
        { api: failingApi(), showError, startSession: vi.fn() },
      );
      expect(patch).toEqual({});
      expect(showError.mock.calls).toEqual([[null], ['Ошибка запроса']]);
    },
  );

  it('show "Не удалось отправить код" when resending fails', async () => {
    const showError = vi.fn();
    const patch = await resendCode(
      { ...initialSignInForm, ...agreed, mode: 'verify' },
      { api: failingApi(), showError, startSession: vi.fn() },
    );
    expect(patch).toEqual({});
    expect(showError.mock.calls).toEqual([[null], ['Не удалось отправить код']]);
  });
});
