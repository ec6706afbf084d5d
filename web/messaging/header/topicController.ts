import { accountGuard } from '../../core/accountScope';
import { updateChannel } from '../../core/api';
import { requireAccessToken } from '../../core/auth';
import { putChannel } from '../../servers/channels';

/** Saves the trimmed topic, or clears it when empty; the answer replaces the listed channel. A
 * failure rejects, so the dialog stays open with the message. */
export async function saveTopic(channelId: string, topic: string): Promise<void> {
  const token = requireAccessToken();
  const sameAccount = accountGuard();
  const channel = await updateChannel(token, channelId, { topic: topic === '' ? null : topic });
  if (sameAccount()) putChannel(channel);
}
