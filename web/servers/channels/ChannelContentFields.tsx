import { useId } from 'react';
import type { Channel } from '../../core/api';
import { ImageUploadField } from '../imageUpload';
import {
  DEFAULT_USER_LIMIT,
  readUserLimit,
  withRulesPicture,
  type ChannelSettingsForm,
} from './channelSettingsForm';
import { RulesPictureButton } from './RulesPictureButton';
import { slowModeChoicesWith, slowModeLabel } from './slowMode';

export type FormChange =
  Partial<ChannelSettingsForm> | ((current: ChannelSettingsForm) => Partial<ChannelSettingsForm>);

export interface ContentFieldsProps {
  channel: Channel;
  form: ChannelSettingsForm;
  change(changes: FormChange): void;
  onError(text: string): void;
}

const TOPIC_FIELDS = {
  welcome: {
    label: 'Текст приветствия',
    max: 1024,
    rows: 4,
    placeholder: 'Поприветствуйте новых участников. {user} подставит ник',
  },
  rules: {
    label: 'Текст правил',
    max: 65536,
    rows: 10,
    placeholder: 'Опишите правила сервера. Поддерживается разметка.',
  },
  other: { label: 'Тема канала', max: 1024, rows: 3, placeholder: 'Опишите, о чём этот канал' },
} as const;

function TopicField({ channel, form, change, onError }: ContentFieldsProps) {
  const id = useId();
  const kind =
    channel.channel_type === 'welcome' || channel.channel_type === 'rules' ? channel.channel_type : 'other';
  const field = TOPIC_FIELDS[kind];
  return (
    <>
      <label htmlFor={id}>{field.label}</label>
      <textarea
        id={id}
        value={form.topic}
        maxLength={field.max}
        rows={field.rows}
        placeholder={field.placeholder}
        onChange={(event) => change({ topic: event.target.value })}
      />
      {kind === 'rules' && (
        <RulesPictureButton
          serverId={channel.server_id}
          // Appended to the text as it is when the upload ends: the user may have typed meanwhile.
          onUploaded={(url) => change((current) => ({ topic: withRulesPicture(current.topic, url) }))}
          onError={onError}
        />
      )}
    </>
  );
}

function WelcomeFields({ form, change }: ContentFieldsProps) {
  return (
    <>
      <ImageUploadField
        label="Обложка приветствия"
        kind="cover"
        value={form.coverUrl}
        onChange={(coverUrl) => change({ coverUrl })}
      />
      <label className="checkbox-field">
        <input
          type="checkbox"
          checked={form.welcomeEnabled}
          onChange={(event) => change({ welcomeEnabled: event.target.checked })}
        />
        Показывать приветствие участникам
      </label>
    </>
  );
}

function SlowModeField({ form, change }: ContentFieldsProps) {
  const id = useId();
  return (
    <>
      <label htmlFor={id}>Медленный режим</label>
      <select
        id={id}
        value={form.slowmodeSeconds}
        onChange={(event) => change({ slowmodeSeconds: Number(event.target.value) })}
      >
        {slowModeChoicesWith(form.slowmodeSeconds).map((seconds) => (
          <option key={seconds} value={seconds}>
            {slowModeLabel(seconds)}
          </option>
        ))}
      </select>
    </>
  );
}

function UserLimitField({ form, change }: ContentFieldsProps) {
  const id = useId();
  return (
    <>
      <label htmlFor={id}>Лимит участников (по умолчанию {DEFAULT_USER_LIMIT})</label>
      <input
        id={id}
        type="number"
        min={1}
        max={999}
        value={form.userLimit}
        onChange={(event) => change({ userLimit: event.target.value })}
        // Shows the number that will be saved once the user leaves the field.
        onBlur={() => change({ userLimit: String(readUserLimit(form.userLimit)) })}
      />
    </>
  );
}

/** Every field of the settings form below the name, by the channel's kind. */
export function ChannelContentFields(props: ContentFieldsProps) {
  const type = props.channel.channel_type;
  return (
    <>
      {type !== 'category' && <TopicField {...props} />}
      {type === 'welcome' && <WelcomeFields {...props} />}
      {type === 'text' && <SlowModeField {...props} />}
      {type === 'voice' && <UserLimitField {...props} />}
      {(type === 'text' || type === 'voice') && (
        <label className="checkbox-field">
          <input
            type="checkbox"
            checked={props.form.isNsfw}
            onChange={(event) => props.change({ isNsfw: event.target.checked })}
          />
          Канал 18+ (NSFW)
        </label>
      )}
    </>
  );
}
