import '../../assets/styles/composer.css';
import { Paperclip, SendHorizontal, Smile, Sticker } from 'lucide-react';
import { useRef, type DragEvent, type FormEvent } from 'react';
import type { Channel } from '../../core/api';
import { useClientStore } from '../../core/store';
import { addFiles, AttachmentTray, usePendingAttachmentsStore } from '../attachments';
import { ComposerPanels } from './ComposerPanels';
import { canSend, counterState } from './composerLimits';
import { toggleEmojiPanel, toggleStickerPanel } from './composerController';
import { ComposerInput } from './ComposerInput';
import { ComposerPreviews } from './ComposerPreviews';
import { useComposerStore } from './composerStore';
import { submitComposer } from './sendMessage';
import { SuggestionLists } from './SuggestionLists';
import { IconButton } from '../../core/ui';

function onDrop(event: DragEvent<HTMLFormElement>): void {
  const files = Array.from(event.dataTransfer.files);
  if (files.length === 0) return;
  event.preventDefault();
  addFiles(files);
}

function useSendAllowed(): boolean {
  const draft = useComposerStore((state) => state.draft);
  const forwarding = useComposerStore((state) => state.forwardSourceId !== null);
  const pendingAttachments = usePendingAttachmentsStore((state) => state.pending.length);
  const channelActive = useClientStore((state) => state.activeChannelId !== null);
  return canSend({ channelActive, draft, pendingAttachments, forwarding });
}

function Counter({ draft }: { draft: string }) {
  const { text, level } = counterState(draft);
  const levelClass = level === 'over' ? ' is-over' : level === 'warning' ? ' is-warning' : '';
  return <div className={`composer-counter${levelClass}`}>{text}</div>;
}

export function Composer({ channel }: { channel: Channel | null }) {
  const draft = useComposerStore((state) => state.draft);
  const panel = useComposerStore((state) => state.panel);
  const hasAttachments = usePendingAttachmentsStore((state) => state.pending.length > 0);
  const allowed = useSendAllowed();
  const chooser = useRef<HTMLInputElement>(null);
  const noChannel = channel === null;

  const submit = (event: FormEvent) => {
    event.preventDefault();
    void submitComposer();
  };

  return (
    <form
      className={hasAttachments ? 'composer has-attachments' : 'composer'}
      onSubmit={submit}
      onDragOver={(event) => event.preventDefault()}
      onDrop={onDrop}
    >
      <ComposerPreviews />
      <SuggestionLists />
      <ComposerPanels panel={panel} />
      <AttachmentTray />
      <div className="composer-row">
        <ComposerInput draft={draft} channelName={channel?.name ?? null} />
        <IconButton
          label="Эмодзи"
          icon={<Smile size={18} aria-hidden />}
          disabled={noChannel}
          onClick={toggleEmojiPanel}
        />
        <IconButton
          label="Стикеры"
          icon={<Sticker size={18} aria-hidden />}
          disabled={noChannel}
          onClick={toggleStickerPanel}
        />
        <IconButton
          label="Прикрепить файлы"
          icon={<Paperclip size={18} aria-hidden />}
          onClick={() => chooser.current?.click()}
        />
        <button
          type="submit"
          className="icon-button composer-send"
          title="Отправить"
          aria-label="Отправить"
          disabled={!allowed}
        >
          <SendHorizontal size={18} aria-hidden />
        </button>
        <input
          ref={chooser}
          type="file"
          multiple
          hidden
          onChange={(event) => {
            addFiles(Array.from(event.target.files ?? []));
            // Reset so choosing the same file again still reports a change.
            event.target.value = '';
          }}
        />
      </div>
      <Counter draft={draft} />
    </form>
  );
}
