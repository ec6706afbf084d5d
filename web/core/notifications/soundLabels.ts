import type { SoundKey } from '../settings';

/** What each sound means, in the order the settings list shows them. */
export const SOUND_LABELS: Readonly<Record<SoundKey, string>> = {
  message: 'Новое сообщение',
  mention: 'Упоминание меня',
  'voice-join': 'Я зашёл в голосовой канал',
  'voice-leave': 'Я вышел из голосового канала',
  'user-join': 'Кто-то зашёл в голосовой канал',
  'user-leave': 'Кто-то вышел из голосового канала',
  mute: 'Выключил микрофон',
  unmute: 'Включил микрофон',
  deafen: 'Выключил звук',
  undeafen: 'Включил звук',
  'stream-start': 'Началась демонстрация экрана',
  'stream-stop': 'Демонстрация экрана завершилась',
  'friend-request': 'Заявка в друзья',
};
