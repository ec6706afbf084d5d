import { FolderPlus, Fuel, Hash, Volume2 } from 'lucide-react';
import type { ReactNode } from 'react';
import { openChannelDialog, type CreatableKind } from './channelPanelStore';
import { IconButton } from '../../core/ui';
import { openFuelDialog } from '../levels';

const TOOLS: { kind: CreatableKind; label: string; icon: ReactNode }[] = [
  { kind: 'text', label: 'Создать текстовый канал', icon: <Hash size={16} aria-hidden="true" /> },
  { kind: 'voice', label: 'Создать голосовой канал', icon: <Volume2 size={16} aria-hidden="true" /> },
  { kind: 'category', label: 'Создать категорию', icon: <FolderPlus size={16} aria-hidden="true" /> },
];

export function ChannelTools() {
  return (
    <div className="channel-tools">
      {TOOLS.map((tool) => (
        <IconButton
          key={tool.kind}
          label={tool.label}
          icon={tool.icon}
          onClick={() => openChannelDialog({ kind: 'create', channelType: tool.kind })}
        />
      ))}
      <IconButton
        label="Топливо сервера"
        icon={<Fuel size={16} aria-hidden="true" />}
        onClick={() => void openFuelDialog()}
      />
    </div>
  );
}
