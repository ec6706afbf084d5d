import '../../assets/styles/home.css';
import { ConversationView } from '../conversations';
import { useConversationsStore } from '../conversations';
import { FriendsView } from '../friends';
import { HomeSidebar } from './HomeSidebar';

/** The zone outside every server: the side bar, and the friends view or the open conversation. */
export function HomeZone() {
  const open = useConversationsStore((state) => state.open);
  return (
    <div className="home-area">
      <HomeSidebar />
      <div className="home-main">
        {open ? <ConversationView key={open.id} conversation={open} /> : <FriendsView />}
      </div>
    </div>
  );
}
