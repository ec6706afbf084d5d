import type { FastifyInstance } from 'fastify';
import type { ServiceContext } from '../context.js';
import { ApiError } from '../http/errors.js';
import { randomToken } from '../http/ids.js';
import { originOf } from '../http/urls.js';
import { paymentPage } from './page.js';
import { confirmPayment, PAYMENT, type PaymentFields, paymentItem } from './purchases.js';
import { createPayment, paymentById } from './store.js';

export function registerPaymentRoutes(app: FastifyInstance, ctx: ServiceContext): void {
  const { db } = ctx;

  app.post<{ Body: PaymentFields }>('/payments', { schema: { body: PAYMENT } }, async (request) => {
    const { caller } = request;
    if (!ctx.config.devMode) throw new ApiError(503, 'Оплата недоступна: платёжный сервис не подключён');
    const item = paymentItem(db, caller.userId, request.body);
    const id = randomToken(16);
    createPayment(db, id, caller.userId, item);
    return { confirmation_url: `${originOf(request)}/pay/${id}` };
  });
}

/** The payment page opened in the system browser, and its confirmation. */
export async function registerPaymentPages(app: FastifyInstance, ctx: ServiceContext): Promise<void> {
  const { db } = ctx;
  await app.register(async (pages) => {
    // The page's form posts as a browser form; its fields carry nothing the service needs.
    pages.addContentTypeParser(
      'application/x-www-form-urlencoded',
      { parseAs: 'string' },
      (_request, _body, done) => done(null, {}),
    );
    pages.get<{ Params: { paymentId: string } }>('/pay/:paymentId', async (request, reply) => {
      const payment = paymentById(db, request.params.paymentId);
      return reply
        .code(payment === undefined ? 404 : 200)
        .type('text/html; charset=utf-8')
        .header(
          'Content-Security-Policy',
          "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'",
        )
        .send(paymentPage(payment));
    });
    pages.post<{ Params: { paymentId: string } }>('/pay/:paymentId/confirm', async (request, reply) => {
      const payment = confirmPayment(db, request.params.paymentId);
      return reply
        .code(payment === undefined ? 404 : 200)
        .type('text/html; charset=utf-8')
        .header('Content-Security-Policy', "default-src 'none'; style-src 'unsafe-inline'")
        .send(paymentPage(payment));
    });
  });
}
