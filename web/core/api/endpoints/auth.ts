import type {
  AuthSession,
  ForgotPasswordAnswer,
  RegisterAnswer,
  ResendVerificationAnswer,
  TokenPair,
} from '../records';
import { apiPath, request } from '../request';

export function register(username: string, email: string, password: string): Promise<RegisterAnswer> {
  return request('/auth/register', {
    method: 'POST',
    body: { username, email, password, accepted_terms: true },
  });
}

export function verifyEmail(email: string, code: string): Promise<TokenPair> {
  return request('/auth/email/verify', { method: 'POST', body: { email, code } });
}

export function resendVerificationEmail(email: string): Promise<ResendVerificationAnswer> {
  return request('/auth/email/resend', { method: 'POST', body: { email } });
}

export function login(email: string, password: string, totpCode = ''): Promise<TokenPair> {
  const body = totpCode === '' ? { email, password } : { email, password, totp_code: totpCode };
  return request('/auth/login', { method: 'POST', body });
}

export function refresh(refreshToken: string): Promise<TokenPair> {
  return request('/auth/refresh', { method: 'POST', body: { refresh_token: refreshToken } });
}

export function forgotPassword(email: string): Promise<ForgotPasswordAnswer> {
  return request('/auth/password/forgot', { method: 'POST', body: { email } });
}

export async function resetPassword(resetToken: string, password: string): Promise<void> {
  await request('/auth/password/reset', { method: 'POST', body: { token: resetToken, password } });
}

export async function changePassword(
  token: string,
  currentPassword: string,
  newPassword: string,
): Promise<void> {
  await request('/auth/password', {
    method: 'PATCH',
    token,
    body: { current_password: currentPassword, new_password: newPassword },
  });
}

export async function logout(refreshToken: string): Promise<void> {
  await request('/auth/logout', { method: 'POST', body: { refresh_token: refreshToken } });
}

export function listSessions(token: string): Promise<AuthSession[]> {
  return request('/auth/sessions', { token });
}

export async function revokeSession(token: string, sessionId: string): Promise<void> {
  await request(apiPath`/auth/sessions/${sessionId}`, { method: 'DELETE', token });
}

/** Ends every other signed-in device; the current refresh token stays valid. */
export async function revokeOtherSessions(token: string, refreshToken: string): Promise<void> {
  await request('/auth/sessions', { method: 'DELETE', token, body: { refresh_token: refreshToken } });
}
