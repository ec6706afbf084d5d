import { X } from 'lucide-react';
import { sameId } from '../../core/ids';
import { useClientStore } from '../../core/store';
import { firstCharacters, PREVIEW_LENGTH } from './composerLimits';
import { setForwardSource, setReplyTarget } from './messageTargets';
import { useComposerStore } from './composerStore';
import { IconButton } from '../../core/ui';

function useListedContent(messageId: string | null): string | null {
  return useClientStore((state) =>
    messageId ? (state.messages.find((message) => sameId(message.id, messageId))?.content ?? null) : null,
  );
}

function Preview(props: {
  className: string;
  prefix: string;
  content: string;
  cancel: string;
  onCancel(): void;
}) {
  return (
    <div className={props.className}>
      <span className="reply-preview-text">
        {props.prefix}
        {firstCharacters(props.content, PREVIEW_LENGTH)}
      </span>
      <IconButton label={props.cancel} icon={<X size={14} aria-hidden />} onClick={props.onCancel} />
    </div>
  );
}

/** The reply and forward previews, shown while their message is in the loaded list. */
export function ComposerPreviews() {
  const reply = useListedContent(useComposerStore((state) => state.replyTargetId));
  const forward = useListedContent(useComposerStore((state) => state.forwardSourceId));
  return (
    <>
      {reply !== null && (
        <Preview
          className="reply-preview"
          prefix="Ответ: "
          content={reply}
          cancel="Отменить ответ"
          onCancel={() => setReplyTarget(null)}
        />
      )}
      {forward !== null && (
        <Preview
          className="reply-preview forward-preview"
          prefix="Пересылка: "
          content={forward}
          cancel="Отменить пересылку"
          onCancel={() => setForwardSource(null)}
        />
      )}
    </>
  );
}
