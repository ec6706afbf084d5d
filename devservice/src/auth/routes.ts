import type { FastifyInstance, FastifyRequest } from 'fastify';
import type { ServiceContext } from '../context.js';
import { fieldsOf } from '../http/body.js';
import { badRequest, forbidden, notFound, unauthorized } from '../http/errors.js';
import { randomToken, sha256 } from '../http/ids.js';
import { body, E_MAIL, ID, PASSWORD, text } from '../http/schemas.js';
import { userByEmail, userById } from '../users/store.js';
import {
  attemptSucceeded,
  beginAttempt,
  FailureLimiter,
  type LimitedKey,
  limitRequests,
} from './attempts.js';
import { hashPassword, verifyPassword } from './passwords.js';
import {
  consumeResetToken,
  createAccount,
  createResetToken,
  endSession,
  endUserSessions,
  listUserSessions,
  markEmailVerified,
  newVerificationCode,
  openSession,
  rotateSession,
  sessionByRefreshToken,
  sessionExists,
  setPasswordHash,
  setVerificationCode,
} from './store.js';
import { checkUsername, USERNAME } from '../users/username.js';
import { checkEmail, checkPassword } from './validation.js';

const WRONG_CREDENTIALS = 'Неверный e-mail или пароль';
const GUESS_WINDOW_MS = 15 * 60 * 1000;
const MINUTE_MS = 60 * 1000;

/**
 * The limiter key of a typed e-mail: the same account whatever case or spaces it was typed with, and
 * a fixed-size hash, so unknown e-mails cannot fill memory however long they are.
 */
const accountKey = (email: string): string => sha256(email.trim().toLowerCase());

// The terms are not a required field: leaving them out is answered in the sign-up form's words.
const schemas = {
  register: body(
    { username: USERNAME, email: E_MAIL, password: PASSWORD, accepted_terms: { type: 'boolean' } },
    ['username', 'email', 'password'],
  ),
  verify: body({ email: E_MAIL, code: text(32) }, ['email', 'code']),
  email: body({ email: E_MAIL }, ['email']),
  login: body({ email: E_MAIL, password: PASSWORD, totp_code: text(16) }, ['email', 'password']),
  refreshToken: body({ refresh_token: ID }, ['refresh_token']),
  otherSessions: body({ refresh_token: ID }),
  reset: body({ token: ID, password: PASSWORD }, ['token', 'password']),
  change: body({ current_password: PASSWORD, new_password: PASSWORD }, ['current_password', 'new_password']),
};

type Fields<Name extends string> = { Body: Record<Name, string> };
type Registration = {
  Body: Record<'username' | 'email' | 'password', string> & { accepted_terms?: boolean };
};

// Live connections opened with an ended session's tokens must not keep receiving frames.
const endedConnectionsDropper =
  ({ db, gateway }: ServiceContext) =>
  (userId: string) =>
    gateway.closeSessions(userId, (sessionId) => !sessionExists(db, sessionId));

/** Signing up, in and out, and recovering a password: the routes open to anyone. */
export function registerAuthRoutes(app: FastifyInstance, ctx: ServiceContext): void {
  const { db, config } = ctx;
  const dropEndedConnections = endedConnectionsDropper(ctx);
  // A six-digit code allows few wrong guesses; passwords are limited per account and per address, so
  // one address cannot try many accounts and many addresses cannot try one account at speed.
  const codeFailures = new FailureLimiter(5, GUESS_WINDOW_MS);
  const accountFailures = new FailureLimiter(10, GUESS_WINDOW_MS);
  const addressFailures = new FailureLimiter(50, GUESS_WINDOW_MS);
  // Anonymous routes that create or mail something are limited per address before the body is read.
  const perAddress = () => {
    const limiter = new FailureLimiter(config.limits.anonymousPerMinute, MINUTE_MS);
    return async (request: FastifyRequest) => limitRequests(limiter, request.ip);
  };
  // Unknown e-mails are checked against this hash, so a login takes as long whether the account exists.
  const standInHash = hashPassword(randomToken(16));
  // Known and unknown e-mails get answers of one shape; in development mode the stand-in codes match nothing.
  const devAnswer = (key: string, value: string) => (config.devMode ? { [key]: value } : {});

  app.post<Registration>(
    '/auth/register',
    { schema: { body: schemas.register }, onRequest: perAddress() },
    async (request) => {
      const body = request.body;
      if (body.accepted_terms !== true) throw badRequest('Нужно принять условия использования');
      const username = checkUsername(body.username);
      const email = checkEmail(body.email);
      const password = checkPassword(body.password);
      const verificationCode = newVerificationCode();
      const passwordHash = await hashPassword(password);
      // A taken e-mail answers as a new one would, so the form cannot tell who has an account.
      if (userByEmail(db, email) === undefined) {
        createAccount(db, { username, email, passwordHash, verificationCode });
      }
      return devAnswer('dev_verification_code', verificationCode);
    },
  );

  app.post<Fields<'email' | 'code'>>(
    '/auth/email/verify',
    { schema: { body: schemas.verify }, onRequest: perAddress() },
    async (request) => {
      const email = request.body.email;
      const code = request.body.code.trim();
      const user = userByEmail(db, email);
      const limits: LimitedKey[] = [[codeFailures, user?.id ?? accountKey(email)]];
      beginAttempt(limits);
      if (user === undefined || user.verification_code_hash !== sha256(code)) {
        throw badRequest('Неверный код подтверждения');
      }
      attemptSucceeded(limits);
      markEmailVerified(db, user.id);
      return openSession(db, user.id);
    },
  );

  app.post<Fields<'email'>>(
    '/auth/email/resend',
    { schema: { body: schemas.email }, onRequest: perAddress() },
    async (request) => {
      const user = userByEmail(db, request.body.email);
      const code = newVerificationCode();
      if (user !== undefined && user.email_verified !== 1) setVerificationCode(db, user.id, code);
      return devAnswer('dev_code', code);
    },
  );

  app.post<Fields<'email' | 'password'>>(
    '/auth/login',
    { schema: { body: schemas.login } },
    async (request) => {
      const { email, password } = request.body;
      const user = userByEmail(db, email);
      const limits: LimitedKey[] = [
        [accountFailures, user?.id ?? accountKey(email)],
        [addressFailures, request.ip],
      ];
      beginAttempt(limits);
      const matches = await verifyPassword(password, user?.password_hash ?? (await standInHash));
      if (user === undefined || !matches) {
        throw badRequest(WRONG_CREDENTIALS);
      }
      attemptSucceeded(limits);
      if (user.email_verified !== 1) throw forbidden('Подтвердите e-mail, чтобы войти');
      return openSession(db, user.id);
    },
  );

  app.post<Fields<'refresh_token'>>(
    '/auth/refresh',
    { schema: { body: schemas.refreshToken } },
    async (request) => {
      const session = sessionByRefreshToken(db, request.body.refresh_token);
      if (session === undefined) throw unauthorized();
      return rotateSession(db, session.id);
    },
  );

  // Answers the same whether the e-mail is known, so the form cannot be used to probe for accounts.
  app.post<Fields<'email'>>(
    '/auth/password/forgot',
    { schema: { body: schemas.email }, onRequest: perAddress() },
    async (request) => {
      const user = userByEmail(db, request.body.email);
      const token = user === undefined ? randomToken(32) : createResetToken(db, user.id);
      return devAnswer('dev_reset_token', token);
    },
  );

  app.post<Fields<'token' | 'password'>>(
    '/auth/password/reset',
    { schema: { body: schemas.reset } },
    async (request, reply) => {
      const token = request.body.token.trim();
      const password = checkPassword(request.body.password);
      const userId = consumeResetToken(db, token);
      if (userId === undefined) throw badRequest('Token восстановления недействителен или истёк');
      setPasswordHash(db, userId, await hashPassword(password));
      // Whoever knew the old password must not stay signed in.
      endUserSessions(db, userId);
      dropEndedConnections(userId);
      return reply.code(204).send();
    },
  );

  app.post<Fields<'refresh_token'>>(
    '/auth/logout',
    { schema: { body: schemas.refreshToken } },
    async (request, reply) => {
      const session = sessionByRefreshToken(db, request.body.refresh_token);
      if (session !== undefined) {
        endSession(db, session.id);
        dropEndedConnections(session.user_id);
      }
      return reply.code(204).send();
    },
  );
}

/** The signed-in account's password and sessions. */
export function registerSessionRoutes(app: FastifyInstance, ctx: ServiceContext): void {
  const { db } = ctx;
  const dropEndedConnections = endedConnectionsDropper(ctx);

  app.patch<Fields<'current_password' | 'new_password'>>(
    '/auth/password',
    { schema: { body: schemas.change } },
    async (request, reply) => {
      const { caller } = request;
      const current = request.body.current_password;
      const next = checkPassword(request.body.new_password);
      const user = userById(db, caller.userId);
      if (user === undefined || !(await verifyPassword(current, user.password_hash))) {
        throw badRequest('Текущий пароль неверен');
      }
      setPasswordHash(db, caller.userId, await hashPassword(next));
      // Other devices signed in with the old password are signed out; this one stays.
      endUserSessions(db, caller.userId, caller.sessionId);
      dropEndedConnections(caller.userId);
      return reply.code(204).send();
    },
  );

  app.get('/auth/sessions', async (request) => {
    const { caller } = request;
    return listUserSessions(db, caller.userId).map(({ id, created_at, expires_at, rotated_at }) => ({
      id,
      created_at,
      expires_at,
      rotated_at,
    }));
  });

  app.delete<{ Params: { sessionId: string } }>('/auth/sessions/:sessionId', async (request, reply) => {
    const { caller } = request;
    const owned = listUserSessions(db, caller.userId).some(
      (session) => session.id === request.params.sessionId,
    );
    if (!owned) throw notFound('Сессия не найдена');
    endSession(db, request.params.sessionId);
    dropEndedConnections(caller.userId);
    return reply.code(204).send();
  });

  app.delete<{ Body: { refresh_token?: string } | null }>(
    '/auth/sessions',
    { schema: { body: schemas.otherSessions } },
    async (request, reply) => {
      const { caller } = request;
      const token = fieldsOf(request.body).refresh_token;
      const named = token === undefined ? undefined : sessionByRefreshToken(db, token);
      const keep = named !== undefined && named.user_id === caller.userId ? named.id : caller.sessionId;
      endUserSessions(db, caller.userId, keep);
      dropEndedConnections(caller.userId);
      return reply.code(204).send();
    },
  );
}
