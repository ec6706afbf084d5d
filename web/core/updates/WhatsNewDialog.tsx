import { useUpdaterStore, setInPageWhatsNew } from './updaterStore';
import { WhatsNewView } from './WhatsNewView';

/** The notes inside the page, when they could not have a window of their own. */
export function WhatsNewDialog() {
  const whatsNew = useUpdaterStore((state) => state.inPageWhatsNew);
  if (!whatsNew) return null;
  return <WhatsNewView {...whatsNew} standalone={false} onClose={() => setInPageWhatsNew(null)} />;
}
