// The service calls this folder makes, as narrow seams: controllers take them as arguments, so
// their tests hand in fakes and the application hands in `ApiClient`.

import type {
  AuthSession,
  ForgotPasswordAnswer,
  MentionCount,
  RegisterAnswer,
  ResendVerificationAnswer,
  Server,
  TokenPair,
  User,
} from '../api';

export interface SignInApi {
  /** An empty `totpCode` leaves the second factor out of the request. */
  login(email: string, password: string, totpCode: string): Promise<TokenPair>;
  register(username: string, email: string, password: string): Promise<RegisterAnswer | undefined>;
  verifyEmail(email: string, code: string): Promise<TokenPair>;
  resendVerificationEmail(email: string): Promise<ResendVerificationAnswer | undefined>;
  forgotPassword(email: string): Promise<ForgotPasswordAnswer | undefined>;
  resetPassword(token: string, password: string): Promise<unknown>;
}

export interface SessionApi {
  refresh(refreshToken: string): Promise<TokenPair>;
  logout(refreshToken: string): Promise<unknown>;
  me(accessToken: string): Promise<User>;
  listServers(accessToken: string): Promise<Server[]>;
  mentionCounts(accessToken: string): Promise<MentionCount[]>;
}

export interface SecurityApi {
  changePassword(accessToken: string, currentPassword: string, newPassword: string): Promise<unknown>;
  listSessions(accessToken: string): Promise<AuthSession[]>;
  revokeSession(accessToken: string, sessionId: string): Promise<unknown>;
  revokeOtherSessions(accessToken: string, refreshToken: string): Promise<unknown>;
}

export type { AuthSession, TokenPair };
