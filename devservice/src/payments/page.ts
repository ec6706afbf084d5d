import type { PaymentRow } from './store.js';

function escapeHtml(text: string): string {
  return text.replace(/[&<>"']/g, (char) => `&#${char.charCodeAt(0)};`);
}

const STYLE = `body{font-family:system-ui,sans-serif;background:#1e1f24;color:#eee;display:grid;place-items:center;min-height:100vh;margin:0}
main{background:#2b2d34;padding:32px;border-radius:16px;min-width:320px;text-align:center}
button{font:inherit;padding:10px 24px;border:0;border-radius:8px;background:#5865f2;color:#fff;cursor:pointer}
.amount{font-size:2em;margin:12px 0}`;

function page(title: string, body: string): string {
  return `<!doctype html><html lang="ru"><head><meta charset="utf-8"><title>${escapeHtml(title)}</title>
<style>${STYLE}</style></head><body><main>${body}</main></body></html>`;
}

/** The local stand-in for the payment provider's page. */
export function paymentPage(payment: PaymentRow | undefined): string {
  if (payment === undefined) return page('Платёж не найден', '<h1>Платёж не найден</h1>');
  const summary = `<h1>${escapeHtml(payment.title)}</h1><p class="amount">${payment.amount_rub} ₽</p>`;
  if (payment.status === 'succeeded') {
    return page('Оплачено', `${summary}<p>Оплата прошла. Вернитесь в приложение Velmora.</p>`);
  }
  return page(
    'Оплата',
    `${summary}<p>Тестовая оплата: деньги не списываются.</p>
<form method="post" action="/pay/${encodeURIComponent(payment.id)}/confirm"><button type="submit">Оплатить</button></form>`,
  );
}
