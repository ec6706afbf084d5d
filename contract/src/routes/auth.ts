import { Type } from 'typebox';
import { body, E_MAIL, ID, optionalBody, PASSWORD, pathValues, saying, text } from '../bounds.js';
import {
  AuthSession,
  ForgotPasswordAnswer,
  ListOf,
  RegisterAnswer,
  ResendVerificationAnswer,
  TokenPair,
} from '../records.js';
import { noContent, route } from './route.js';

export const USERNAME_LENGTH_RULE = 'Имя пользователя должно быть от 2 до 32 символов';
export const USERNAME = saying(USERNAME_LENGTH_RULE, text(32));

const EMAIL_BODY = body({ email: E_MAIL }, ['email']);
const REFRESH_TOKEN_BODY = body({ refresh_token: ID }, ['refresh_token']);

export const authRoutes = {
  // The terms are not a required field: leaving them out is answered in the sign-up form's words.
  register: route({
    method: 'POST',
    url: '/auth/register',
    body: body({ username: USERNAME, email: E_MAIL, password: PASSWORD, accepted_terms: Type.Boolean() }, [
      'username',
      'email',
      'password',
    ]),
    response: { 200: RegisterAnswer },
  }),
  verifyEmail: route({
    method: 'POST',
    url: '/auth/email/verify',
    body: body({ email: E_MAIL, code: text(32) }, ['email', 'code']),
    response: { 200: TokenPair },
  }),
  resendVerificationEmail: route({
    method: 'POST',
    url: '/auth/email/resend',
    body: EMAIL_BODY,
    response: { 200: ResendVerificationAnswer },
  }),
  login: route({
    method: 'POST',
    url: '/auth/login',
    body: body({ email: E_MAIL, password: PASSWORD, totp_code: text(16) }, ['email', 'password']),
    response: { 200: TokenPair },
  }),
  refresh: route({
    method: 'POST',
    url: '/auth/refresh',
    body: REFRESH_TOKEN_BODY,
    response: { 200: TokenPair },
  }),
  forgotPassword: route({
    method: 'POST',
    url: '/auth/password/forgot',
    body: EMAIL_BODY,
    response: { 200: ForgotPasswordAnswer },
  }),
  resetPassword: route({
    method: 'POST',
    url: '/auth/password/reset',
    body: body({ token: ID, password: PASSWORD }, ['token', 'password']),
    response: noContent,
  }),
  changePassword: route({
    method: 'PATCH',
    url: '/auth/password',
    body: body({ current_password: PASSWORD, new_password: PASSWORD }, ['current_password', 'new_password']),
    response: noContent,
  }),
  logout: route({ method: 'POST', url: '/auth/logout', body: REFRESH_TOKEN_BODY, response: noContent }),
  listSessions: route({ method: 'GET', url: '/auth/sessions', response: { 200: ListOf(AuthSession) } }),
  revokeSession: route({
    method: 'DELETE',
    url: '/auth/sessions/:sessionId',
    params: pathValues('sessionId'),
    response: noContent,
  }),
  revokeOtherSessions: route({
    method: 'DELETE',
    url: '/auth/sessions',
    body: optionalBody({ refresh_token: ID }),
    response: noContent,
  }),
};
