import { registerLoad } from '../../core/loads';
import { installOpenConversation } from '../../core/realtime';
import { deliverLiveMessage } from '../conversations';
import { loadFriendsData } from '../friends';

/** Loads friends and conversations for every token and shows live direct messages; answers the remover. */
export function startHome(): () => void {
  const removers = [registerLoad('token', loadFriendsData), installOpenConversation(deliverLiveMessage)];
  return () => removers.forEach((remove) => remove());
}
