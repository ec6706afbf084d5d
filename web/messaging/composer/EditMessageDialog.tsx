import { TextPromptDialog } from '../../core/ui';
import { MAX_CONTENT_LENGTH } from './composerLimits';
import { closeEdit, saveEdit, useEditStore } from './messageEditing';

export function EditMessageDialog() {
  const editing = useEditStore((state) => state.editing);
  if (!editing) return null;
  const initial = editing.initialText.trim();
  return (
    <TextPromptDialog
      key={editing.messageId}
      title="Редактировать сообщение"
      label="Текст сообщения"
      initialValue={editing.initialText}
      multiline
      maxLength={MAX_CONTENT_LENGTH}
      submitLabel="Сохранить"
      isValid={(trimmed) => trimmed !== initial}
      onSubmit={(value) => saveEdit(editing.messageId, value)}
      onClose={closeEdit}
    />
  );
}
