import type { ComponentType } from 'react';
import { guarded } from '../../core/ui';
import { closeOverlay } from '../../core/shell';

export type OverlayZone = 'discover' | 'shop' | 'settings' | 'quests';

/**
 * The regions of the shell that features fill. Each is a component without props that reads its
 * own state. The application's composition (web/app) says which feature fills which slot; core
 * knows only the regions.
 */
export interface ShellSlots {
  SignIn: ComponentType;
  FirstRun: ComponentType;
  Rail: ComponentType;
  Home: ComponentType;
  HomeAd: ComponentType;
  /** Server header and channel list, at the top of the channel panel. */
  ChannelPanel: ComponentType;
  JoinedVoice: ComponentType;
  AccountBar: ComponentType;
  Chat: ComponentType;
  VoiceBar: ComponentType;
  MemberList: ComponentType;
  Overlays: Record<OverlayZone, ComponentType>;
  /** Dialogs of every feature, drawn above everything. */
  Dialogs: ComponentType;
}

type ZoneSlot = Exclude<keyof ShellSlots, 'Overlays' | 'Dialogs'>;

/**
 * Each slot under its own error boundary, so a failure in one region leaves the others working.
 * Overlays float their failure notice; the dialogs are guarded one by one where they are listed.
 */
export function guardedSlots(slots: ShellSlots): ShellSlots {
  const zones = Object.fromEntries(
    Object.entries(slots)
      .filter(([name]) => name !== 'Overlays' && name !== 'Dialogs')
      .map(([name, Slot]) => [name, guarded(name, Slot as ComponentType)]),
  ) as Record<ZoneSlot, ComponentType>;
  const overlays = Object.fromEntries(
    Object.entries(slots.Overlays).map(([zone, Overlay]) => [
      zone,
      guarded(`Overlay(${zone})`, Overlay, 'floating'),
    ]),
  ) as Record<OverlayZone, ComponentType>;
  return { ...zones, Overlays: overlays, Dialogs: slots.Dialogs };
}

/** A slot no feature fills yet. */
export const EmptySlot: ComponentType = () => null;

/** An overlay zone's stand-in: only the way back. */
export function overlayPlaceholder(title: string): ComponentType {
  const Overlay = () => (
    <section className="zone-overlay-panel" data-slot={title}>
      <button type="button" className="ghost-button" onClick={closeOverlay}>
        Закрыть
      </button>
    </section>
  );
  Overlay.displayName = `Overlay(${title})`;
  return Overlay;
}
