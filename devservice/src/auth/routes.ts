import type { FastifyInstance, FastifyRequest } from 'fastify';
import type { ServiceContext } from '../context.js';
import { objectBody, optionalString, stringField } from '../http/body.js';
import { badRequest, forbidden, notFound, unauthorized } from '../http/errors.js';
import { requireCaller } from '../http/guard.js';
import { randomToken, sha256 } from '../http/ids.js';
import { body, E_MAIL, ID, PASSWORD, text } from '../http/schemas.js';
import { userByEmail, userById } from '../users/store.js';
import {
  consumeResetToken,
  createAccount,
  createResetToken,
  markEmailVerified,
  newVerificationCode,
  setPasswordHash,
  setVerificationCode,
} from './accounts.js';
import {
  attemptSucceeded,
  beginAttempt,
  FailureLimiter,
  type LimitedKey,
  limitRequests,
} from './attempts.js';
import { hashPassword, verifyPassword } from './passwords.js';
import {
  endSession,
  endUserSessions,
  listUserSessions,
  openSession,
  rotateSession,
  sessionByRefreshToken,
  sessionExists,
} from './sessions.js';
import { checkEmail, checkPassword, checkUsername, USERNAME } from './validation.js';

const WRONG_CREDENTIALS = 'Неверный e-mail или пароль';
const GUESS_WINDOW_MS = 15 * 60 * 1000;
const MINUTE_MS = 60 * 1000;

/**
 * The limiter key of a typed e-mail: the same account whatever case or spaces it was typed with, and
 * a fixed-size hash, so unknown e-mails cannot fill memory however long they are.
 */
const accountKey = (email: string): string => sha256(email.trim().toLowerCase());

const schemas = {
  register: body({
    username: USERNAME,
    email: E_MAIL,
    password: PASSWORD,
    accepted_terms: { type: 'boolean' },
  }),
  verify: body({ email: E_MAIL, code: text(32) }),
  email: body({ email: E_MAIL }),
  login: body({ email: E_MAIL, password: PASSWORD, totp_code: text(16) }),
  refreshToken: body({ refresh_token: ID }),
  reset: body({ token: ID, password: PASSWORD }),
  change: body({ current_password: PASSWORD, new_password: PASSWORD }),
  sessionParams: { type: 'object', properties: { sessionId: ID } },
};

export function registerAuthRoutes(app: FastifyInstance, ctx: ServiceContext): void {
  const { db, config, gateway } = ctx;
  // Live connections opened with an ended session's tokens must not keep receiving frames.
  const dropEndedConnections = (userId: string) =>
    gateway.closeSessions(userId, (sessionId) => !sessionExists(db, sessionId));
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

  app.post(
    '/auth/register',
    { schema: { body: schemas.register }, onRequest: perAddress() },
    async (request) => {
      const body = objectBody(request.body);
      if (body.accepted_terms !== true) throw badRequest('Нужно принять условия использования');
      const username = checkUsername(stringField(body, 'username', 'Укажите имя пользователя'));
      const email = checkEmail(stringField(body, 'email', 'Укажите e-mail'));
      const password = checkPassword(stringField(body, 'password', 'Укажите пароль'));
      const verificationCode = newVerificationCode();
      const passwordHash = await hashPassword(password);
      // A taken e-mail answers as a new one would, so the form cannot tell who has an account.
      if (userByEmail(db, email) === undefined) {
        createAccount(db, { username, email, passwordHash, verificationCode });
      }
      return devAnswer('dev_verification_code', verificationCode);
    },
  );

  app.post(
    '/auth/email/verify',
    { schema: { body: schemas.verify }, onRequest: perAddress() },
    async (request) => {
      const body = objectBody(request.body);
      const email = stringField(body, 'email', 'Укажите e-mail');
      const code = stringField(body, 'code', 'Укажите код подтверждения').trim();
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

  app.post(
    '/auth/email/resend',
    { schema: { body: schemas.email }, onRequest: perAddress() },
    async (request) => {
      const user = userByEmail(db, stringField(objectBody(request.body), 'email', 'Укажите e-mail'));
      const code = newVerificationCode();
      if (user !== undefined && user.email_verified !== 1) setVerificationCode(db, user.id, code);
      return devAnswer('dev_code', code);
    },
  );

  app.post('/auth/login', { schema: { body: schemas.login } }, async (request) => {
    const body = objectBody(request.body);
    const email = stringField(body, 'email', 'Укажите e-mail');
    const password = stringField(body, 'password', 'Укажите пароль');
    optionalString(body, 'totp_code', 'Некорректный код 2FA');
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
  });

  app.post('/auth/refresh', { schema: { body: schemas.refreshToken } }, async (request) => {
    const token = stringField(objectBody(request.body), 'refresh_token', 'Укажите refresh token');
    const session = sessionByRefreshToken(db, token);
    if (session === undefined) throw unauthorized();
    return rotateSession(db, session.id);
  });

  // Answers the same whether the e-mail is known, so the form cannot be used to probe for accounts.
  app.post(
    '/auth/password/forgot',
    { schema: { body: schemas.email }, onRequest: perAddress() },
    async (request) => {
      const user = userByEmail(db, stringField(objectBody(request.body), 'email', 'Укажите e-mail'));
      const token = user === undefined ? randomToken(32) : createResetToken(db, user.id);
      return devAnswer('dev_reset_token', token);
    },
  );

  app.post('/auth/password/reset', { schema: { body: schemas.reset } }, async (request, reply) => {
    const body = objectBody(request.body);
    const token = stringField(body, 'token', 'Укажите token восстановления').trim();
    const password = checkPassword(stringField(body, 'password', 'Укажите пароль'));
    const userId = consumeResetToken(db, token);
    if (userId === undefined) throw badRequest('Token восстановления недействителен или истёк');
    setPasswordHash(db, userId, await hashPassword(password));
    // Whoever knew the old password must not stay signed in.
    endUserSessions(db, userId);
    dropEndedConnections(userId);
    return reply.code(204).send();
  });

  app.patch('/auth/password', { schema: { body: schemas.change } }, async (request, reply) => {
    const caller = requireCaller(db, request);
    const body = objectBody(request.body);
    const current = stringField(body, 'current_password', 'Укажите текущий пароль');
    const next = checkPassword(stringField(body, 'new_password', 'Укажите новый пароль'));
    const user = userById(db, caller.userId);
    if (user === undefined || !(await verifyPassword(current, user.password_hash))) {
      throw badRequest('Текущий пароль неверен');
    }
    setPasswordHash(db, caller.userId, await hashPassword(next));
    // Other devices signed in with the old password are signed out; this one stays.
    endUserSessions(db, caller.userId, caller.sessionId);
    dropEndedConnections(caller.userId);
    return reply.code(204).send();
  });

  app.post('/auth/logout', { schema: { body: schemas.refreshToken } }, async (request, reply) => {
    const token = stringField(objectBody(request.body), 'refresh_token', 'Укажите refresh token');
    const session = sessionByRefreshToken(db, token);
    if (session !== undefined) {
      endSession(db, session.id);
      dropEndedConnections(session.user_id);
    }
    return reply.code(204).send();
  });

  app.get('/auth/sessions', async (request) => {
    const caller = requireCaller(db, request);
    return listUserSessions(db, caller.userId).map(({ id, created_at, expires_at, rotated_at }) => ({
      id,
      created_at,
      expires_at,
      rotated_at,
    }));
  });

  app.delete<{ Params: { sessionId: string } }>(
    '/auth/sessions/:sessionId',
    { schema: { params: schemas.sessionParams } },
    async (request, reply) => {
      const caller = requireCaller(db, request);
      const owned = listUserSessions(db, caller.userId).some(
        (session) => session.id === request.params.sessionId,
      );
      if (!owned) throw notFound('Сессия не найдена');
      endSession(db, request.params.sessionId);
      dropEndedConnections(caller.userId);
      return reply.code(204).send();
    },
  );

  app.delete('/auth/sessions', { schema: { body: schemas.refreshToken } }, async (request, reply) => {
    const caller = requireCaller(db, request);
    const token = optionalString(objectBody(request.body), 'refresh_token', 'Некорректный refresh token');
    const named = token === undefined ? undefined : sessionByRefreshToken(db, token);
    const keep = named !== undefined && named.user_id === caller.userId ? named.id : caller.sessionId;
    endUserSessions(db, caller.userId, keep);
    dropEndedConnections(caller.userId);
    return reply.code(204).send();
  });
}
