import type { ChannelType } from '../../core/api';

export type TemplateId = 'gaming' | 'study' | 'team' | 'blank';

export interface ServerTemplate {
  id: TemplateId;
  label: string;
  description: string;
  /** Created in this order, after the service's own "общий". */
  channels: { name: string; channel_type: Extract<ChannelType, 'text' | 'voice'> }[];
}

export const SERVER_TEMPLATES: readonly ServerTemplate[] = [
  {
    id: 'gaming',
    label: 'Игровое сообщество',
    description: 'Каналы для общения и совместной игры',
    channels: [
      { name: 'мемы', channel_type: 'text' },
      { name: 'Игровая', channel_type: 'voice' },
    ],
  },
  {
    id: 'study',
    label: 'Учебная группа',
    description: 'Обсуждение материалов и вопросов',
    channels: [{ name: 'вопросы', channel_type: 'text' }],
  },
  {
    id: 'team',
    label: 'Команда проекта',
    description: 'Задачи и созвоны команды',
    channels: [
      { name: 'задачи', channel_type: 'text' },
      { name: 'Созвоны', channel_type: 'voice' },
    ],
  },
  { id: 'blank', label: 'Пустой сервер', description: 'Начать с чистого листа', channels: [] },
];
