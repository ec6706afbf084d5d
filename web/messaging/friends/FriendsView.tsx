import { useState } from 'react';
import { usePresenceStore } from '../../core/presence';
import { useFriendRequestsStore } from '../../core/realtime';
import { AddFriendForm } from './AddFriendForm';
import { BlockedList, RequestLists } from './FriendLists';
import { FriendRow } from './FriendRow';
import { useFriendsStore } from '../homeBase';
import { isOnline } from './presenceText';

const TABS = [
  ['online', 'В сети'],
  ['all', 'Все'],
  ['pending', 'Ожидание'],
  ['blocked', 'Заблокированные'],
  ['add', 'Добавить в друзья'],
] as const;

type Tab = (typeof TABS)[number][0];

function FriendList({ onlineOnly }: { onlineOnly: boolean }) {
  const friends = useFriendsStore((state) => state.friends);
  const presence = usePresenceStore((state) => state.presence);
  const shown = onlineOnly ? friends.filter((friend) => isOnline(presence[friend.id])) : friends;
  const heading = onlineOnly ? `В сети — ${shown.length}` : `Все друзья — ${shown.length}`;
  const empty = onlineOnly ? 'Сейчас никого нет в сети.' : 'У вас пока нет друзей. Добавьте кого-нибудь!';
  return (
    <>
      <h2 className="friends-heading">{heading}</h2>
      {shown.length === 0 ? (
        <p className="friends-empty">{empty}</p>
      ) : (
        <ul className="friends-list">
          {shown.map((friend) => (
            <FriendRow key={friend.id} friend={friend} status={presence[friend.id]} />
          ))}
        </ul>
      )}
    </>
  );
}

function TabContent({ tab }: { tab: Tab }) {
  switch (tab) {
    case 'online':
    case 'all':
      return <FriendList onlineOnly={tab === 'online'} />;
    case 'pending':
      return <RequestLists />;
    case 'blocked':
      return <BlockedList />;
    case 'add':
      return <AddFriendForm />;
  }
}

/** The home zone's main area while no conversation is open. */
export function FriendsView() {
  const [tab, setTab] = useState<Tab>('online');
  const requestCount = useFriendRequestsStore((state) => state.requests.length);
  return (
    <section className="friends-view" aria-label="Друзья">
      <nav className="friends-tabs" aria-label="Друзья">
        <h1>Друзья</h1>
        {TABS.map(([id, label]) => (
          <button
            key={id}
            type="button"
            className={id === tab ? 'friends-tab is-active' : 'friends-tab'}
            aria-pressed={id === tab}
            onClick={() => setTab(id)}
          >
            {label}
            {id === 'pending' && requestCount > 0 && <span className="count-badge">{requestCount}</span>}
          </button>
        ))}
      </nav>
      <div className="friends-body">
        <TabContent tab={tab} />
      </div>
    </section>
  );
}
