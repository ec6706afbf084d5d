import { useClientStore } from '../../core/store';
import { AnnouncementStrip } from './Announcements';
import { BrandLockup } from '../../core/shell';
import { ErrorBanner } from '../../core/notices';
import { gridColumns, OVERLAY_ZONES } from '../../core/shell';
import { PanelResizer } from './PanelResizer';
import { useLayoutSettings } from '../../core/shell';
import type { OverlayZone, ShellSlots } from './slots';

function isOverlayZone(zone: string): zone is OverlayZone {
  return OVERLAY_ZONES.some((overlay) => overlay === zone);
}

function ChatPanel({ slots }: { slots: ShellSlots }) {
  return (
    <section className="chat-panel">
      <ErrorBanner />
      <AnnouncementStrip />
      <slots.Chat />
    </section>
  );
}

function SidePanels({ slots, showMembers }: { slots: ShellSlots; showMembers: boolean }) {
  const layout = useLayoutSettings();
  return (
    <>
      <aside className="channel-panel" aria-label="Панель каналов">
        <slots.ChannelPanel />
        <slots.JoinedVoice />
        <slots.AccountBar />
      </aside>
      <PanelResizer
        side="channel"
        width={layout.channelPanelWidth}
        onWidthChange={layout.setChannelPanelWidth}
      />
      <ChatPanel slots={slots} />
      <PanelResizer side="right" width={layout.rightPanelWidth} onWidthChange={layout.setRightPanelWidth} />
      <aside className="right-panel" aria-label="Голос и участники">
        <header className="right-panel-header">
          <BrandLockup />
        </header>
        <slots.VoiceBar />
        {showMembers && <slots.MemberList />}
      </aside>
    </>
  );
}

export function MainLayout({ slots }: { slots: ShellSlots }) {
  const zone = useClientStore((state) => state.activeZone);
  const { focusMode, channelPanelWidth, rightPanelWidth } = useLayoutSettings();
  const columns = gridColumns({ zone, focusMode, channelPanelWidth, rightPanelWidth });
  const Overlay = isOverlayZone(zone) ? slots.Overlays[zone] : null;
  return (
    <main className="app-shell" data-zone={zone} style={{ gridTemplateColumns: columns }}>
      <slots.Rail />
      {zone === 'home' ? (
        <section className="home-zone">
          <slots.Home />
          <slots.HomeAd />
        </section>
      ) : focusMode ? (
        <ChatPanel slots={slots} />
      ) : (
        <SidePanels slots={slots} showMembers={zone === 'server'} />
      )}
      {Overlay && (
        <div className="zone-overlay" data-overlay={zone}>
          <Overlay />
        </div>
      )}
    </main>
  );
}
