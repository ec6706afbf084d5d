import type { Channel } from '../../core/api';
import { timedNotice } from '../../core/notices';
import { useClientStore } from '../../core/store';
import { jumpToMessage } from '../channelState';
import { channelExport, saveExport } from './channelExport';
import { closeHeaderDialog } from './headerStore';
import { firstMessageOfDay } from './jumpToDate';

export const NO_MESSAGES_FROM_DATE =
  'В загруженной истории нет сообщений с этой даты — прокрутите выше и повторите';

/** Jumps to the first loaded message of the day; a day past them all closes with a notice. */
export function jumpToDate(value: string): void {
  const message = firstMessageOfDay(useClientStore.getState().messages, value);
  closeHeaderDialog();
  if (message) jumpToMessage(message.id);
  else timedNotice(NO_MESSAGES_FROM_DATE);
}

/** Saves the channel's loaded history as a Markdown file. */
export function exportChannel(channel: Channel): void {
  const { messages, user } = useClientStore.getState();
  saveExport(channelExport(channel.name, messages, user, new Date()));
}
