import { registerLoad } from '../core/loads/loadSchedule';
import { loadChannel, loadServerEmojis } from './channel/channelController';
import { closeMessageMenu } from './channel/channelViewStore';
import { loadDraftForChannel } from './composer/composerController';

/** Plugs the channel view and the composer into the load schedule; answers the remover. */
export function startMessaging(): () => void {
  const removers = [
    registerLoad('channel', loadChannel),
    registerLoad('server', loadServerEmojis),
    registerLoad('channelChange', ({ channelId }) => {
      closeMessageMenu();
      loadDraftForChannel(channelId);
    }),
  ];
  return () => removers.forEach((remove) => remove());
}
