import '../../assets/styles/levels.css';
import { Smile } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import type { ServerEmoji, ServerFuel } from '../../core/api';
import { requireAccessToken, useAccessToken } from '../../core/auth';
import { addServerEmoji, emojiSlots, loadServerEmojis, removeServerEmoji } from './emojiManagerController';
import {
  EMOJI_NAME_MAX_LENGTH,
  EMOJI_NAME_RULE,
  isValidEmojiName,
  normaliseEmojiName,
  suggestEmojiName,
} from './emojiNames';

const ACCEPTED_TYPES = 'image/png,image/webp,image/gif';

interface PendingEmoji {
  file: File;
  name: string;
}

function useServerEmojis(serverId: string) {
  const token = useAccessToken();
  const [emojis, setEmojis] = useState<ServerEmoji[]>([]);
  const alive = useRef(true);
  useEffect(() => {
    alive.current = true;
    if (token) void loadServerEmojis(token, serverId).then((list) => alive.current && setEmojis(list));
    return () => {
      alive.current = false;
    };
  }, [token, serverId]);
  /** Runs a call that answers the fresh list; its failure text comes back, or null. */
  const apply = async (call: (token: string) => Promise<ServerEmoji[]>): Promise<string | null> => {
    try {
      const list = await call(requireAccessToken());
      if (alive.current) setEmojis(list);
      return null;
    } catch (error) {
      return error instanceof Error ? error.message : String(error);
    }
  };
  return { emojis, apply, alive };
}

/** The server's custom emoji inside its profile dialog; `fuel` is the dialog's level record, if any. */
export function EmojiManager({ serverId, fuel }: { serverId: string; fuel: ServerFuel | null }) {
  const { emojis, apply, alive } = useServerEmojis(serverId);
  const [pending, setPending] = useState<PendingEmoji | null>(null);
  const [working, setWorking] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const fileInput = useRef<HTMLInputElement>(null);
  const slots = emojiSlots(emojis.length, fuel ? fuel.emoji_slots : null);

  const run = async (call: (token: string) => Promise<ServerEmoji[]>, onDone?: () => void) => {
    setWorking(true);
    setError(null);
    const failure = await apply(call);
    if (!alive.current) return;
    setWorking(false);
    if (failure) setError(failure);
    else onDone?.();
  };

  const add = () => {
    if (!pending || working) return;
    const name = normaliseEmojiName(pending.name);
    if (!isValidEmojiName(name)) {
      setError(EMOJI_NAME_RULE);
      return;
    }
    void run(
      (token) => addServerEmoji(token, serverId, name, pending.file),
      () => setPending(null),
    );
  };

  return (
    <section className="emoji-manager" aria-label="Эмодзи сервера">
      <div className="emoji-manager-head">
        <h3>
          <Smile size={16} aria-hidden="true" /> Эмодзи сервера
        </h3>
        {fuel && (
          <span className={slots.full ? 'emoji-manager-count is-full' : 'emoji-manager-count'}>
            {slots.count} / {slots.slots}
          </span>
        )}
      </div>
      <div className="emoji-manager-bar">
        <div className="emoji-manager-bar-fill" style={{ width: `${slots.percent}%` }} />
      </div>
      <small className="field-hint">
        Слотов становится больше с каждым уровнем топлива. Формат: PNG или WebP, до 256 КБ.
      </small>
      {error && (
        <p className="notice is-error" role="alert">
          {error}
        </p>
      )}
      {emojis.length === 0 ? (
        <p className="field-hint">Эмодзи пока нет.</p>
      ) : (
        <ul className="emoji-manager-grid">
          {emojis.map((emoji) => (
            <li key={emoji.id} className="emoji-manager-item">
              <img src={emoji.image_url} alt={`:${emoji.name}:`} title={`:${emoji.name}:`} />
              <span>:{emoji.name}:</span>
              <button
                type="button"
                className="link-button"
                disabled={working}
                onClick={() => void run((token) => removeServerEmoji(token, serverId, emoji.id))}
              >
                Удалить
              </button>
            </li>
          ))}
        </ul>
      )}
      {pending ? (
        <div className="emoji-manager-new">
          <label className="emoji-name-field">
            <span>Как набирать в чате</span>
            <span className="emoji-name-input">
              :
              <input
                value={pending.name}
                maxLength={EMOJI_NAME_MAX_LENGTH}
                placeholder="имя"
                spellCheck={false}
                onChange={(event) => setPending({ ...pending, name: event.target.value })}
                onKeyDown={(event) => {
                  // The manager sits inside the profile form: Enter adds the emoji, it does not save.
                  if (event.key !== 'Enter') return;
                  event.preventDefault();
                  add();
                }}
              />
              :
            </span>
          </label>
          <button type="button" className="primary-button" disabled={working} onClick={add}>
            {working ? 'Загрузка…' : 'Добавить'}
          </button>
          <button type="button" className="ghost-button" disabled={working} onClick={() => setPending(null)}>
            Отмена
          </button>
        </div>
      ) : (
        <button
          type="button"
          className="ghost-button"
          disabled={slots.full || working}
          onClick={() => fileInput.current?.click()}
        >
          {slots.full ? 'Слоты заняты' : 'Добавить эмодзи'}
        </button>
      )}
      <input
        ref={fileInput}
        type="file"
        hidden
        accept={ACCEPTED_TYPES}
        aria-label="Файл эмодзи"
        onChange={(event) => {
          const file = event.target.files?.[0];
          event.target.value = '';
          if (!file) return;
          setError(null);
          setPending({ file, name: suggestEmojiName(file.name) });
        }}
      />
    </section>
  );
}
