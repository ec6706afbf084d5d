import type { NewSupportTicket, SupportThread } from '../records';
import { apiPath, request } from '../request';

export function createSupportTicket(ticket: NewSupportTicket): Promise<SupportThread> {
  return request('/support/tickets', { method: 'POST', body: ticket });
}

export function readSupportTicket(publicToken: string): Promise<SupportThread> {
  return request(apiPath`/support/tickets/${publicToken}`);
}

export function sendSupportMessage(publicToken: string, message: string): Promise<SupportThread> {
  return request(apiPath`/support/tickets/${publicToken}/messages`, { method: 'POST', body: { message } });
}
