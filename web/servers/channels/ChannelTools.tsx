import { FolderPlus, Hash, Volume2 } from 'lucide-react';
import type { ReactNode } from 'react';
import { openChannelDialog, type CreatableKind } from './channelPanelStore';

const TOOLS: { kind: CreatableKind; label: string; icon: ReactNode }[] = [
  { kind: 'text', label: 'Создать текстовый канал', icon: <Hash size={16} aria-hidden="true" /> },
  { kind: 'voice', label: 'Создать голосовой канал', icon: <Volume2 size={16} aria-hidden="true" /> },
  { kind: 'category', label: 'Создать категорию', icon: <FolderPlus size={16} aria-hidden="true" /> },
];

export function ChannelTools() {
  return (
    <div className="channel-tools">
      {TOOLS.map((tool) => (
        <button
          key={tool.kind}
          type="button"
          className="icon-button"
          title={tool.label}
          aria-label={tool.label}
          onClick={() => openChannelDialog({ kind: 'create', channelType: tool.kind })}
        >
          {tool.icon}
        </button>
      ))}
    </div>
  );
}
