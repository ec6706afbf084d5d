import { registerLoad } from '../core/loads';
import { loadChannel, loadServerEmojis } from './channel';
import { closeMessageMenu } from './channelState';
import { loadDraftForChannel } from './composer';
import { followMessageTargets } from './composer';

/** Plugs the channel view and the composer into the load schedule and the message list; answers
 * the remover. */
export function startMessaging(): () => void {
  const removers = [
    registerLoad('channel', loadChannel),
    registerLoad('server', loadServerEmojis),
    registerLoad('channelChange', ({ channelId }) => {
      closeMessageMenu();
      loadDraftForChannel(channelId);
    }),
    followMessageTargets(),
  ];
  return () => removers.forEach((remove) => remove());
}
