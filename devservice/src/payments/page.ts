import type { PaymentRow } from './store.js';

function escapeHtml(text: string): string {
  return text.replace(/[&<>"']/g, (char) => `&#${char.charCodeAt(0)};`);
}

const STYLE = `body{font-family:system-ui,sans-serif;background:#1e1f24;color:#eee;display:grid;place-items:center;min-height:100vh;margin:0}
main{background:#2b2d34;padding:32px;border-radius:16px;min-width:320px;text-align:center}
button{font:inherit;padding:10px 24px;border:0;border-radius:8px;background:#5865f2;color:#fff;cursor:pointer}
.amount{font-size:2em;margin:12px 0}
.actions{display:flex;gap:12px;justify-content:center}
.actions form:last-child button{background:#4e5058}`;

function page(title: string, body: string): string {
  return `<!doctype html><html lang="ru"><head><meta charset="utf-8"><title>${escapeHtml(title)}</title>
<style>${STYLE}</style></head><body><main>${body}</main></body></html>`;
}

const OUTCOMES: Record<Exclude<PaymentRow['status'], 'pending'>, [title: string, text: string]> = {
  succeeded: ['Оплачено', 'Оплата прошла. Вернитесь в приложение Velmora.'],
  cancelled: ['Платёж отменён', 'Платёж отменён, деньги не списаны.'],
  expired: ['Время оплаты истекло', 'Время на оплату истекло, деньги не списаны. Начните покупку заново.'],
  refused: ['Уже куплено', 'Этот товар у вас уже есть — деньги не списаны.'],
};

const action = (payment: PaymentRow, step: 'confirm' | 'cancel', label: string) =>
  `<form method="post" action="/pay/${encodeURIComponent(payment.id)}/${step}"><button type="submit">${label}</button></form>`;

/** The local stand-in for the payment provider's page. */
export function paymentPage(payment: PaymentRow | undefined): string {
  if (payment === undefined) return page('Платёж не найден', '<h1>Платёж не найден</h1>');
  const summary = `<h1>${escapeHtml(payment.title)}</h1><p class="amount">${payment.amount_rub} ₽</p>`;
  if (payment.status !== 'pending') {
    const [title, text] = OUTCOMES[payment.status];
    return page(title, `${summary}<p>${text}</p>`);
  }
  return page(
    'Оплата',
    `${summary}<p>Тестовая оплата: деньги не списываются.</p>
<div class="actions">${action(payment, 'confirm', 'Оплатить')}${action(payment, 'cancel', 'Отменить')}</div>`,
  );
}
