import { registerLoad } from '../core/loads/loadSchedule';
import { loadChannel, loadServerEmojis } from './channel/channelController';
import { closeMessageMenu } from './channel/channelViewStore';
import { loadDraftForChannel } from './composer/composerController';
import { followMessageTargets } from './composer/messageTargets';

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
