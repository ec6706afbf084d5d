import type { FastifyInstance, FastifyRequest } from 'fastify';
import { FailureLimiter, limitRequests } from '../auth/attempts.js';
import { checkEmail } from '../auth/validation.js';
import type { ServiceContext } from '../context.js';
import type { Db } from '../db/database.js';
import { badRequest, notFound } from '../http/errors.js';
import { newId, randomToken, sha256 } from '../http/ids.js';
import { body, E_MAIL, oneOf, saying, text } from '../http/schemas.js';
import {
  addTicketMessage,
  insertTicket,
  ticketByTokenHash,
  ticketMessages,
  type TicketRow,
} from './store.js';

const CATEGORIES = ['general', 'account', 'billing', 'moderation', 'security', 'legal'];
const OPEN_STATUS = 'Открыто';
const ACKNOWLEDGEMENT = 'Спасибо за обращение! Мы ответим в этой переписке, обычно в течение суток.';

/** A text the schema bounded, refused when nothing but spaces is left of it. */
function filledText(value: string, max: number, label: string): string {
  const text = value.trim();
  if (text.length === 0)
    throw badRequest(`${label[0]!.toUpperCase()}${label.slice(1)} — от 1 до ${max} символов`);
  return text;
}

function thread(db: Db, ticket: TicketRow, publicToken: string) {
  const messages = ticketMessages(db, ticket.id);
  return { ticket: { public_token: publicToken, status: ticket.status, subject: ticket.subject }, messages };
}

// The public token is the only key to a ticket, so it is a 128-bit random value stored as a hash.
function ticketByToken(db: Db, publicToken: string): TicketRow {
  const ticket = ticketByTokenHash(db, sha256(publicToken));
  if (ticket === undefined) throw notFound('Обращение не найдено');
  return ticket;
}

type TokenParams = { Params: { publicToken: string } };
type TicketFields = Record<'email' | 'name' | 'category' | 'subject' | 'message', string>;

const TICKET_FIELDS = ['email', 'name', 'category', 'subject', 'message'] as const;
const schemas = {
  ticket: body(
    {
      email: E_MAIL,
      name: text(100),
      category: saying('Неизвестная категория обращения', oneOf(CATEGORIES)),
      subject: text(160),
      message: text(4000),
    },
    TICKET_FIELDS,
  ),
  reply: body({ message: text(4000) }, ['message']),
};

export function registerSupportRoutes(app: FastifyInstance, ctx: ServiceContext): void {
  const { db } = ctx;

  const perAddress = new FailureLimiter(ctx.config.limits.anonymousPerMinute, 60 * 1000);
  const limitAddress = async (request: FastifyRequest) => limitRequests(perAddress, request.ip);

  app.post<{ Body: TicketFields }>(
    '/support/tickets',
    { schema: { body: schemas.ticket }, onRequest: limitAddress },
    async (request) => {
      const body = request.body;
      const email = checkEmail(body.email);
      const name = filledText(body.name, 100, 'имя');
      const category = body.category;
      const subject = filledText(body.subject, 160, 'тема');
      const message = filledText(body.message, 4000, 'сообщение');
      const publicToken = randomToken(16);
      const id = newId();
      db.transaction(() => {
        insertTicket(db, {
          id,
          tokenHash: sha256(publicToken),
          email,
          name,
          category,
          subject,
          status: OPEN_STATUS,
        });
        addTicketMessage(db, id, 'user', message);
        addTicketMessage(db, id, 'staff', ACKNOWLEDGEMENT);
      })();
      return thread(db, { id, subject, status: OPEN_STATUS }, publicToken);
    },
  );

  app.get<TokenParams>('/support/tickets/:publicToken', async (request) => {
    const ticket = ticketByToken(db, request.params.publicToken);
    return thread(db, ticket, request.params.publicToken);
  });

  app.post<TokenParams & { Body: { message: string } }>(
    '/support/tickets/:publicToken/messages',
    { schema: { body: schemas.reply }, onRequest: limitAddress },
    async (request) => {
      const ticket = ticketByToken(db, request.params.publicToken);
      addTicketMessage(db, ticket.id, 'user', filledText(request.body.message, 4000, 'сообщение'));
      return thread(db, ticket, request.params.publicToken);
    },
  );
}
