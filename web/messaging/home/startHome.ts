import { registerLoad } from '../../core/loads/loadSchedule';
import { installOpenConversation } from '../../core/realtime/openConversation';
import { deliverLiveMessage } from '../conversations/conversationsController';
import { loadFriendsData } from '../friends/friendsController';

/** Loads friends and conversations for every token and shows live direct messages; answers the remover. */
export function startHome(): () => void {
  const removers = [registerLoad('token', loadFriendsData), installOpenConversation(deliverLiveMessage)];
  return () => removers.forEach((remove) => remove());
}
