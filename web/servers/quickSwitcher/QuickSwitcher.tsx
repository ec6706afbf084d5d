import { Hash, Volume2 } from 'lucide-react';
import { useState } from 'react';
import '../../assets/styles/channels.css';
import { BrandSymbol } from '../../core/shell';
import { useShellStore } from '../../core/shell';
import { useClientStore } from '../../core/store';
import { openChannel } from '../channels';
import {
  isChannelCandidate,
  switcherCandidates,
  switcherMatches,
  type SwitcherCandidate,
} from './switcherMatches';
import { ModalBackdrop } from '../../core/ui';

function choose(candidate: SwitcherCandidate): void {
  const { target } = candidate;
  if (target.kind === 'server') useClientStore.getState().setActiveServerId(target.serverId);
  else openChannel(target.channel);
  useShellStore.getState().setQuickSwitcherOpen(false);
}

function CandidateIcon({ candidate }: { candidate: SwitcherCandidate }) {
  if (!isChannelCandidate(candidate)) {
    return (
      <span className="switcher-brand-mark">
        <BrandSymbol />
      </span>
    );
  }
  return candidate.meta === 'Голосовой канал' ? (
    <Volume2 size={16} aria-hidden="true" />
  ) : (
    <Hash size={16} aria-hidden="true" />
  );
}

function SwitcherPanel() {
  const [search, setSearch] = useState('');
  const servers = useClientStore((state) => state.servers);
  const channels = useClientStore((state) => state.channels);
  const matches = switcherMatches(switcherCandidates(servers, channels), search);
  const close = () => useShellStore.getState().setQuickSwitcherOpen(false);
  return (
    <ModalBackdrop onClose={close}>
      <section className="modal quick-switcher" role="dialog" aria-modal="true" aria-label="Быстрый переход">
        <input
          type="search"
          autoFocus
          value={search}
          placeholder="Сервер или канал"
          aria-label="Сервер или канал"
          onChange={(event) => setSearch(event.target.value)}
          onKeyDown={(event) => {
            if (event.key === 'Enter' && matches[0]) choose(matches[0]);
          }}
        />
        {matches.length === 0 ? (
          <p className="switcher-empty">Ничего не найдено</p>
        ) : (
          <ul className="switcher-results">
            {matches.map((candidate) => (
              <li key={candidate.key}>
                <button type="button" className="switcher-row" onClick={() => choose(candidate)}>
                  <CandidateIcon candidate={candidate} />
                  <span className="switcher-label">{candidate.label}</span>
                  <span className="switcher-meta">{candidate.meta}</span>
                </button>
              </li>
            ))}
          </ul>
        )}
      </section>
    </ModalBackdrop>
  );
}

/** Ctrl/Cmd+K, the rail's search pill and the header menu open it; the text starts empty each time. */
export function QuickSwitcher() {
  const open = useShellStore((state) => state.quickSwitcherOpen);
  return open ? <SwitcherPanel /> : null;
}
