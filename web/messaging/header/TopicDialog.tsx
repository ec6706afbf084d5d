import type { Channel } from '../../core/api';
import { TextPromptDialog } from '../../core/ui';
import { closeHeaderDialog } from './headerStore';
import { saveTopic } from './topicController';

const TOPIC_LIMIT = 1024;

export function TopicDialog({ channel }: { channel: Channel }) {
  const current = channel.topic ?? '';
  return (
    <TextPromptDialog
      title="Тема канала"
      label="Опишите, о чём канал"
      initialValue={current}
      multiline
      maxLength={TOPIC_LIMIT}
      allowEmpty
      isValid={(trimmed) => trimmed !== current.trim()}
      onSubmit={(topic) => saveTopic(channel.id, topic)}
      onClose={closeHeaderDialog}
    />
  );
}
