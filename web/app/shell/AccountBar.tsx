import { Monitor, Settings, Video } from 'lucide-react';
import { useEffect, useRef, useState, type ReactNode, type RefObject } from 'react';
import { hasImage, type User } from '../../core/api';
import type { PresenceStatus } from '../../core/settings';
import { effectiveStatus, useOwnPresenceStore } from '../../core/presence';
import { useClientStore } from '../../core/store';
import { avatarInitial } from '../../core/ui';
import { useShellStore } from '../../core/shell';
import { StatusPicker } from '../../core/shell';
import { IconButton } from '../../core/ui';

const ACCOUNT_STATUS_LABELS: Record<PresenceStatus, string> = {
  online: 'В сети',
  idle: 'Отошёл',
  dnd: 'Не беспокоить',
  offline: 'Невидимый',
};

/** What other features tell the account bar; every field has a quiet default until they exist. */
export interface AccountBarProps {
  sharingScreen?: boolean;
  cameraOn?: boolean;
  /** The microphone and sound toggles of the voice session. */
  voiceToggles?: ReactNode;
  onOpenSubscription?(): void;
  onOpenProfile?(): void;
  onOpenWhatsNew?(): void;
  onSignOut?(): void;
}

function subStatus({ sharingScreen, cameraOn }: AccountBarProps, user: User | null, status: PresenceStatus) {
  if (sharingScreen) {
    return { icon: <Monitor size={12} aria-hidden />, text: ' Показ экрана', title: 'Вы транслируете экран' };
  }
  if (cameraOn)
    return { icon: <Video size={12} aria-hidden />, text: ' Камера включена', title: 'Камера включена' };
  const label = ACCOUNT_STATUS_LABELS[status] ?? 'В сети';
  return { icon: null, text: `#${user?.discriminator ?? ''} · ${label}`, title: undefined };
}

function AccountAvatar({
  user,
  status,
  onClick,
}: {
  user: User | null;
  status: PresenceStatus;
  onClick(): void;
}) {
  return (
    <button type="button" className="avatar account-avatar-button" title="Сменить статус" onClick={onClick}>
      {hasImage(user?.avatar_url) ? (
        <img src={user.avatar_url} alt="" />
      ) : (
        avatarInitial(user?.username ?? '')
      )}
      {hasImage(user?.avatar_frame_url) && (
        <img className="avatar-frame" src={user.avatar_frame_url} alt="" />
      )}
      <span className={`account-status-dot status-dot is-${status}`} aria-hidden="true" />
    </button>
  );
}

interface AccountMenuProps extends AccountBarProps {
  close(): void;
}

function AccountMenu(props: AccountMenuProps) {
  const setActiveZone = useClientStore((state) => state.setActiveZone);
  const appVersion = useShellStore((state) => state.appVersion);
  const items: [string, (() => void) | undefined][] = [
    ['Редактировать профиль', () => setActiveZone('settings')],
    ['Магазин', () => setActiveZone('shop')],
    ['Lumeo-подписка', props.onOpenSubscription],
    ['Профиль', props.onOpenProfile],
    ['Что нового', props.onOpenWhatsNew],
    ['Выйти', props.onSignOut],
  ];
  return (
    <div className="account-status-pop" role="dialog" aria-label="Меню аккаунта">
      <h3>Статус</h3>
      <StatusPicker onChosen={props.close} />
      {items.map(([label, run]) => (
        <button
          key={label}
          type="button"
          className="account-menu-item"
          disabled={!run}
          onClick={() => {
            props.close();
            run?.();
          }}
        >
          {label}
        </button>
      ))}
      <p className="account-version">Velmora {appVersion || '—'}</p>
    </div>
  );
}

/** A press outside the bar or Escape closes the open menu, as with every other pop-up. */
function useCloseFromOutside(bar: RefObject<HTMLElement | null>, open: boolean, close: () => void): void {
  useEffect(() => {
    if (!open) return;
    const onPointerDown = (event: MouseEvent) => {
      if (!bar.current?.contains(event.target as Node)) close();
    };
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key === 'Escape') close();
    };
    document.addEventListener('mousedown', onPointerDown);
    document.addEventListener('keydown', onKeyDown);
    return () => {
      document.removeEventListener('mousedown', onPointerDown);
      document.removeEventListener('keydown', onKeyDown);
    };
  }, [bar, open, close]);
}

export function AccountBar(props: AccountBarProps) {
  const user = useClientStore((state) => state.user);
  const chosenStatus = useClientStore((state) => state.presenceStatus);
  const autoIdle = useOwnPresenceStore((state) => state.autoIdle);
  const detectedGame = useOwnPresenceStore((state) => state.detectedGame);
  const setActiveZone = useClientStore((state) => state.setActiveZone);
  const [menuOpen, setMenuOpen] = useState(false);
  const bar = useRef<HTMLElement>(null);
  const closeMenu = useRef(() => setMenuOpen(false)).current;
  useCloseFromOutside(bar, menuOpen, closeMenu);
  const status = effectiveStatus(chosenStatus, autoIdle);
  const line = subStatus(props, user, status);
  const toggleMenu = () => setMenuOpen((open) => !open);
  return (
    <footer className="account-bar" ref={bar}>
      {menuOpen && <AccountMenu {...props} close={closeMenu} />}
      <AccountAvatar user={user} status={status} onClick={toggleMenu} />
      <button type="button" className="account-identity" title="Сменить статус" onClick={toggleMenu}>
        <span className="account-name">
          {user?.username}
          {user?.lumeo && (
            <span className="lumeo-badge" aria-label="Lumeo-подписка" title="Lumeo-подписка">
              L
            </span>
          )}
        </span>
        <span className="account-sub-status" title={line.title}>
          {line.icon}
          {line.text}
        </span>
        {detectedGame && (
          <span className="account-game">
            {detectedGame.coverUrl && <img src={detectedGame.coverUrl} alt="" />}
            <span className="account-game-text">Играет {detectedGame.name}</span>
          </span>
        )}
      </button>
      <div className="account-actions">
        {props.voiceToggles}
        <IconButton
          label="Настройки"
          icon={<Settings size={18} aria-hidden />}
          onClick={() => setActiveZone('settings')}
        />
      </div>
    </footer>
  );
}
