import type { Db } from '../db/database.js';
import { newId, nowIso } from '../http/ids.js';

export interface TicketRow {
  id: string;
  subject: string;
  status: string;
}

export function addTicketMessage(db: Db, ticketId: string, authorKind: 'user' | 'staff', body: string): void {
  db.prepare(
    'INSERT INTO support_messages (id, ticket_id, author_kind, body, created_at) VALUES (?, ?, ?, ?, ?)',
  ).run(newId(), ticketId, authorKind, body, nowIso());
}

export function ticketMessages(db: Db, ticketId: string) {
  return db
    .prepare('SELECT id, author_kind, body FROM support_messages WHERE ticket_id = ? ORDER BY seq')
    .all(ticketId);
}

export function ticketByTokenHash(db: Db, tokenHash: string): TicketRow | undefined {
  return db
    .prepare('SELECT id, subject, status FROM support_tickets WHERE public_token_hash = ?')
    .get(tokenHash) as TicketRow | undefined;
}

export interface NewTicket {
  id: string;
  tokenHash: string;
  email: string;
  name: string;
  category: string;
  subject: string;
  status: string;
}

export function insertTicket(db: Db, ticket: NewTicket): void {
  db.prepare(
    `INSERT INTO support_tickets (id, public_token_hash, email, name, category, subject, status, created_at)
     VALUES (?, ?, ?, ?, ?, ?, ?, ?)`,
  ).run(
    ticket.id,
    ticket.tokenHash,
    ticket.email,
    ticket.name,
    ticket.category,
    ticket.subject,
    ticket.status,
    nowIso(),
  );
}
