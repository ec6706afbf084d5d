// The friends view's service calls. Accept, decline, remove, block and unblock failures leave the
// lists as they are, without a message; sending a request reports to its form.
import * as api from '../../core/api';
import type { SentFriendRequest } from '../../core/api';
import type { FriendRequest } from '../../core/api';
import { sameId } from '../../core/ids';
import type { LoadContext } from '../../core/loads';
import { useFriendRequestsStore } from '../../core/realtime';
import { usePresenceStore } from '../../core/presence';
import { useConversationsStore } from '../conversations';
import { closeConversation } from '../conversations';
import { putFirst } from '../homeBase';
import { callWithToken } from '../homeBase';
import { useFriendsStore } from '../homeBase';

const setRequests = (requests: FriendRequest[]) => useFriendRequestsStore.getState().setRequests(requests);

async function step(context: LoadContext<'token'>, run: () => Promise<() => void>): Promise<void> {
  try {
    const apply = await run();
    context.ifCurrent(apply);
  } catch {
    // A background load: the old list stays.
  }
}

/** Friends and requests together, then blocks, then conversations, then who is online. */
export async function loadFriendsData(context: LoadContext<'token'>): Promise<void> {
  const { token } = context;
  await Promise.all([
    step(context, async () => {
      const friends = await api.listFriends(token);
      return () => useFriendsStore.setState({ friends });
    }),
    step(context, async () => {
      const requests = await api.listFriendRequests(token);
      return () => setRequests(requests);
    }),
  ]);
  await step(context, async () => {
    const blocked = await api.listBlocks(token);
    return () => useFriendsStore.setState({ blocked });
  });
  await step(context, async () => {
    const conversations = await api.listDms(token);
    return () => useConversationsStore.setState({ conversations });
  });
  await step(context, async () => {
    const online = await api.listOnlineFriends(token);
    return () =>
      usePresenceStore.getState().setPresence(Object.fromEntries(online.map((id) => [id, 'online'])));
  });
}

/** "имя#0042" names a user; anything else, "имя#x" included, is taken as an e-mail. */
export function isUserTag(text: string): boolean {
  return /#\d+$/.test(text);
}

/** Sends a request for the trimmed text and shows it as sent. Failures of the send reach the caller. */
export function sendFriendRequest(text: string): Promise<void> {
  const target = text.trim();
  return sendAndShow((token) =>
    isUserTag(target) ? api.addFriendByUsername(token, target) : api.createFriendRequest(token, target),
  );
}

/** Sends a request to the user with this id (from a profile); failures reach the caller. */
export function sendFriendRequestById(userId: string): Promise<void> {
  return sendAndShow((token) => api.addFriendById(token, userId));
}

async function sendAndShow(send: (token: string) => Promise<SentFriendRequest>): Promise<void> {
  let shown: Promise<void> | undefined;
  await callWithToken(send, (sent) => {
    shown = showSentRequest(sent);
  });
  await shown;
}

/**
 * The answered request goes first. An answer without one (a request by e-mail) reloads the requests,
 * so the sent one shows all the same; a failed reload leaves the list as it was.
 */
async function showSentRequest(sent: SentFriendRequest): Promise<void> {
  if (sent) addRequest(sent);
  else await quietly(callWithToken((token) => api.listFriendRequests(token), setRequests));
}

function addRequest(request: FriendRequest): void {
  setRequests(putFirst(useFriendRequestsStore.getState().requests, request));
}

function quietly(action: Promise<unknown>): Promise<void> {
  return action.then(
    () => undefined,
    () => undefined,
  );
}

export function acceptRequest(requestId: string): Promise<void> {
  return quietly(
    callWithToken(
      (token) => api.acceptFriendRequest(token, requestId),
      (friends) => {
        useFriendsStore.setState({ friends });
        const { requests } = useFriendRequestsStore.getState();
        setRequests(requests.filter((request) => !sameId(request.id, requestId)));
      },
    ),
  );
}

/** Declines an incoming request or cancels an outgoing one. */
export function deleteRequest(requestId: string): Promise<void> {
  return quietly(callWithToken((token) => api.deleteFriendRequest(token, requestId), setRequests));
}

export function removeFriend(userId: string): Promise<void> {
  return quietly(
    callWithToken(
      (token) => api.deleteFriend(token, userId),
      (friends) => {
        useFriendsStore.setState({ friends });
        if (sameId(useConversationsStore.getState().open?.friend_id, userId)) closeConversation();
      },
    ),
  );
}

export function blockUser(userId: string): Promise<void> {
  return quietly(
    callWithToken(
      (token) => api.blockUser(token, userId),
      (blocked) => {
        const friends = useFriendsStore.getState().friends.filter((friend) => !sameId(friend.id, userId));
        useFriendsStore.setState({ blocked, friends });
      },
    ),
  );
}

export function unblockUser(userId: string): Promise<void> {
  return quietly(
    callWithToken(
      (token) => api.unblockUser(token, userId),
      (blocked) => useFriendsStore.setState({ blocked }),
    ),
  );
}
