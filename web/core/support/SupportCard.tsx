import { RefreshCw } from 'lucide-react';
import type { FormEvent } from 'react';
import '../../assets/styles/support.css';
import type { SupportThread } from '../api';
import { IconButton } from '../ui';
import { usePending } from '../pendingActions';
import {
  canCreateTicket,
  CREATE_TICKET_KEY,
  createTicket,
  refreshTicket,
  replyToTicket,
} from './supportController';
import {
  editSupport,
  SUBJECT_MAX,
  SUPPORT_CATEGORIES,
  SUPPORT_CATEGORY_LABELS,
  TEXT_MAX,
  useSupportStore,
  type SupportCategory,
} from './supportStore';

const submit = (action: () => Promise<void>) => (event: FormEvent) => {
  event.preventDefault();
  void action();
};

const isCategory = (value: string): value is SupportCategory =>
  (SUPPORT_CATEGORIES as readonly string[]).includes(value);

function NewTicketForm() {
  const { category, subject, message } = useSupportStore();
  const busy = usePending(CREATE_TICKET_KEY);
  return (
    <form className="support-new" onSubmit={submit(createTicket)}>
      <label>
        Категория
        <select
          value={category}
          onChange={(event) => {
            if (isCategory(event.target.value)) editSupport({ category: event.target.value });
          }}
        >
          {SUPPORT_CATEGORIES.map((option) => (
            <option key={option} value={option}>
              {SUPPORT_CATEGORY_LABELS[option]}
            </option>
          ))}
        </select>
      </label>
      <input
        aria-label="Тема обращения"
        placeholder="Тема обращения"
        maxLength={SUBJECT_MAX}
        value={subject}
        onChange={(event) => editSupport({ subject: event.target.value })}
      />
      <textarea
        aria-label="Опишите проблему"
        placeholder="Опишите проблему"
        maxLength={TEXT_MAX}
        rows={5}
        value={message}
        onChange={(event) => editSupport({ message: event.target.value })}
      />
      <button
        type="submit"
        className="primary-button"
        disabled={busy || !canCreateTicket(subject, message)}
        aria-busy={busy}
      >
        Создать обращение
      </button>
    </form>
  );
}

function Thread({ thread }: { thread: SupportThread }) {
  const reply = useSupportStore((state) => state.reply);
  return (
    <div className="support-thread">
      <p className="support-ticket-head">
        <span className="support-status">{thread.ticket.status}</span>
        <strong>{thread.ticket.subject}</strong>
      </p>
      <ol className="support-messages">
        {thread.messages.map((message) => {
          const staff = message.author_kind === 'staff';
          return (
            <li key={message.id} className={staff ? 'support-message is-staff' : 'support-message'}>
              <span className="support-author">{staff ? 'Поддержка' : 'Вы'}</span>
              <p>{message.body}</p>
            </li>
          );
        })}
      </ol>
      <form className="support-reply" onSubmit={submit(replyToTicket)}>
        <textarea
          aria-label="Ответить в обращение"
          placeholder="Ответить в обращение"
          maxLength={TEXT_MAX}
          rows={3}
          value={reply}
          onChange={(event) => editSupport({ reply: event.target.value })}
        />
        <button type="submit" className="primary-button" disabled={reply.trim() === ''}>
          Отправить
        </button>
      </form>
    </div>
  );
}

/** "Помощь": one ticket per machine, created here and then followed as a thread. */
export function SupportCard() {
  const thread = useSupportStore((state) => state.thread);
  return (
    <section className="settings-card support-card" aria-label="Поддержка">
      <header className="settings-card-head">
        <h3>Помощь</h3>
        <IconButton
          label="Обновить обращение"
          icon={<RefreshCw size={16} aria-hidden />}
          onClick={() => void refreshTicket()}
        />
      </header>
      {thread ? <Thread thread={thread} /> : <NewTicketForm />}
    </section>
  );
}
