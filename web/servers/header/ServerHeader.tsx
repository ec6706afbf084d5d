import { BadgeCheck } from 'lucide-react';
import type { CSSProperties } from 'react';
import '../../assets/styles/servers.css';
import { useClientStore } from '../../core/store';
import { ServerHeaderButtons } from './ServerHeaderButtons';

function bannerStyle(bannerUrl: string | null | undefined): CSSProperties | undefined {
  return bannerUrl ? { backgroundImage: `url(${JSON.stringify(bannerUrl)})` } : undefined;
}

/** The top of the channel panel: the active server's name, description and server buttons. */
export function ServerHeader() {
  const server = useClientStore((state) =>
    state.servers.find((candidate) => candidate.id === state.activeServerId),
  );
  return (
    <header
      className={server?.banner_url ? 'panel-header has-banner' : 'panel-header'}
      style={bannerStyle(server?.banner_url)}
    >
      <span className="panel-eyebrow">Сервер</span>
      <h2 className="panel-title">
        <span className="panel-title-text" title={server?.name}>
          {server?.name ?? 'Нет сервера'}
        </span>
        {server?.verified && <BadgeCheck className="verified-badge" aria-label="Верифицированный сервер" />}
      </h2>
      {server?.description && <p className="panel-description">{server.description}</p>}
      <div className="panel-header-tools">
        <ServerHeaderButtons />
      </div>
    </header>
  );
}
