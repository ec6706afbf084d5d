import { Crown, Plus, ShoppingBag, Target, Users } from 'lucide-react';
import { sameId } from '../../core/ids';
import { useFriendRequestsStore } from '../../core/realtime';
import { useUnreadChannelsStore } from '../../core/notifications';
import { avatarInitial } from '../../core/ui';
import { conversationTitle } from '../conversations';
import { closeConversation, openConversation, setGroupDialogOpen } from '../conversations';
import { useConversationsStore } from '../conversations';
import { useFriendsStore } from '../homeBase';
import { homeLinks } from './homeLinks';

function ConversationEntries() {
  const conversations = useConversationsStore((state) => state.conversations);
  const openId = useConversationsStore((state) => state.open?.id ?? null);
  const unread = useUnreadChannelsStore((state) => state.channelIds);
  if (conversations.length === 0) return <p className="home-empty">Пока нет диалогов</p>;
  return (
    <ul className="home-conversations">
      {conversations.map((conversation) => {
        const title = conversationTitle(conversation);
        const classes = ['home-entry', 'home-conversation'];
        if (sameId(conversation.id, openId)) classes.push('is-active');
        if (unread.some((id) => sameId(id, conversation.id))) classes.push('is-unread');
        return (
          <li key={conversation.id}>
            <button
              type="button"
              className={classes.join(' ')}
              onClick={() => void openConversation(conversation)}
            >
              <span className="home-initial" aria-hidden="true">
                {avatarInitial(title)}
              </span>
              <span className="home-entry-text">{title}</span>
            </button>
          </li>
        );
      })}
    </ul>
  );
}

export function HomeSidebar() {
  const friendsActive = useConversationsStore((state) => state.open === null);
  const requestCount = useFriendRequestsStore((state) => state.requests.length);
  const hasFriends = useFriendsStore((state) => state.friends.length > 0);
  return (
    <nav className="home-sidebar" aria-label="Личные сообщения">
      <button
        type="button"
        className={friendsActive ? 'home-entry is-active' : 'home-entry'}
        onClick={closeConversation}
      >
        <Users size={18} aria-hidden="true" />
        <span className="home-entry-text">Друзья</span>
        {requestCount > 0 && <span className="count-badge">{requestCount}</span>}
      </button>
      <button type="button" className="home-entry" onClick={homeLinks.openSubscription}>
        <Crown size={18} aria-hidden="true" />
        <span className="home-entry-text">Lumeo-подписка</span>
      </button>
      <button type="button" className="home-entry" onClick={homeLinks.openShop}>
        <ShoppingBag size={18} aria-hidden="true" />
        <span className="home-entry-text">Магазин</span>
      </button>
      <button type="button" className="home-entry" onClick={homeLinks.openQuests}>
        <Target size={18} aria-hidden="true" />
        <span className="home-entry-text">Задания</span>
        <span className="home-tag">скоро</span>
      </button>
      <header className="home-section-heading">
        <h2>Личные сообщения</h2>
        <button
          type="button"
          className="icon-button"
          title="Создать групповой чат"
          aria-label="Создать групповой чат"
          disabled={!hasFriends}
          onClick={() => setGroupDialogOpen(true)}
        >
          <Plus size={16} aria-hidden="true" />
        </button>
      </header>
      <ConversationEntries />
    </nav>
  );
}
