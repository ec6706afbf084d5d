import type { FastifyInstance, FastifyReply } from 'fastify';
import type { ServiceContext } from '../context.js';
import { ApiError } from '../http/errors.js';
import { originOf } from '../http/urls.js';
import { paymentPage } from './page.js';
import {
  cancelPayment,
  confirmPayment,
  currentStatus,
  PAYMENT,
  type PaymentFields,
  paymentItem,
  startPayment,
} from './purchases.js';
import { paymentById, type PaymentRow } from './store.js';

export function registerPaymentRoutes(app: FastifyInstance, ctx: ServiceContext): void {
  const { db } = ctx;

  app.post<{ Body: PaymentFields }>('/payments', { schema: { body: PAYMENT } }, async (request) => {
    const { caller } = request;
    if (!ctx.config.devMode) throw new ApiError(503, 'Оплата недоступна: платёжный сервис не подключён');
    const id = startPayment(db, caller.userId, paymentItem(db, caller.userId, request.body));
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
    const answer = (reply: FastifyReply, payment: PaymentRow | undefined) =>
      reply
        .code(payment === undefined ? 404 : 200)
        .type('text/html; charset=utf-8')
        .header(
          'Content-Security-Policy',
          "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'",
        )
        .send(paymentPage(payment));
    type PaymentParams = { Params: { paymentId: string } };
    pages.get<PaymentParams>('/pay/:paymentId', async (request, reply) => {
      const payment = paymentById(db, request.params.paymentId);
      return answer(reply, payment && { ...payment, status: currentStatus(payment) });
    });
    pages.post<PaymentParams>('/pay/:paymentId/confirm', async (request, reply) =>
      answer(reply, confirmPayment(db, request.params.paymentId)),
    );
    pages.post<PaymentParams>('/pay/:paymentId/cancel', async (request, reply) =>
      answer(reply, cancelPayment(db, request.params.paymentId)),
    );
  });
}
