import type { FriendRequest } from '../../core/api';
import { sameId } from '../../core/ids';
import { useFriendRequestsStore } from '../../core/realtime';
import { useClientStore } from '../../core/store';
import { acceptRequest, deleteRequest, unblockUser } from './friendsController';
import { useFriendsStore } from '../homeBase';
import { PersonName } from './PersonName';

function RequestRow({ request, incoming }: { request: FriendRequest; incoming: boolean }) {
  const person = incoming
    ? {
        userId: request.requester_id,
        username: request.requester_username,
        discriminator: request.requester_discriminator,
      }
    : {
        userId: request.recipient_id,
        username: request.recipient_username,
        discriminator: request.recipient_discriminator,
      };
  return (
    <li className="friend-row request-row">
      <div className="friend-text">
        <PersonName {...person} />
        <span className="friend-status">{incoming ? 'Хочет добавить вас в друзья' : 'Ожидает ответа'}</span>
      </div>
      <div className="friend-actions">
        {incoming ? (
          <>
            <button type="button" className="primary-button" onClick={() => void acceptRequest(request.id)}>
              Принять
            </button>
            <button type="button" className="ghost-button" onClick={() => void deleteRequest(request.id)}>
              Отклонить
            </button>
          </>
        ) : (
          <button type="button" className="ghost-button" onClick={() => void deleteRequest(request.id)}>
            Отменить заявку
          </button>
        )}
      </div>
    </li>
  );
}

function RequestGroup({
  title,
  requests,
  incoming,
}: {
  title: string;
  requests: FriendRequest[];
  incoming: boolean;
}) {
  if (requests.length === 0) return null;
  return (
    <>
      <h2 className="friends-heading">{`${title} — ${requests.length}`}</h2>
      <ul className="friends-list">
        {requests.map((request) => (
          <RequestRow key={request.id} request={request} incoming={incoming} />
        ))}
      </ul>
    </>
  );
}

/** Incoming requests, where the user is the recipient, then the ones the user sent. */
export function RequestLists() {
  const requests = useFriendRequestsStore((state) => state.requests);
  const ownId = useClientStore((state) => state.user?.id ?? null);
  if (requests.length === 0) return <p className="friends-empty">Заявок нет.</p>;
  const incoming = requests.filter((request) => sameId(request.recipient_id, ownId));
  const outgoing = requests.filter((request) => sameId(request.requester_id, ownId));
  return (
    <>
      <RequestGroup title="Входящие" requests={incoming} incoming />
      <RequestGroup title="Отправленные" requests={outgoing} incoming={false} />
    </>
  );
}

export function BlockedList() {
  const blocked = useFriendsStore((state) => state.blocked);
  return (
    <>
      <h2 className="friends-heading">{`Заблокированные — ${blocked.length}`}</h2>
      {blocked.length === 0 ? (
        <p className="friends-empty">Список заблокированных пуст.</p>
      ) : (
        <ul className="friends-list">
          {blocked.map((user) => (
            <li key={user.id} className="friend-row">
              <div className="friend-text">
                <PersonName userId={user.id} username={user.username} discriminator={user.discriminator} />
                <span className="friend-status">Заблокирован</span>
              </div>
              <div className="friend-actions">
                <button type="button" className="ghost-button" onClick={() => void unblockUser(user.id)}>
                  Разблокировать
                </button>
              </div>
            </li>
          ))}
        </ul>
      )}
    </>
  );
}
