import { ChevronDown, ChevronRight, DoorOpen, Hash, ScrollText, Volume2 } from 'lucide-react';
import type { ChannelType } from '../../core/api';

export function ChannelIcon({ type, collapsed = false }: { type: ChannelType; collapsed?: boolean }) {
  const props = { size: 16, 'aria-hidden': true } as const;
  switch (type) {
    case 'category':
      return collapsed ? <ChevronRight {...props} /> : <ChevronDown {...props} />;
    case 'voice':
      return <Volume2 {...props} />;
    case 'welcome':
      return <DoorOpen {...props} />;
    case 'rules':
      return <ScrollText {...props} />;
    case 'text':
      return <Hash {...props} />;
  }
}
