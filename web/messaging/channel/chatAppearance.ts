import { create } from 'zustand';
import { settings, type MessageDensity } from '../../core/settings';

// The chat's zoom (from the header menu) and density (from the appearance settings).

export interface ChatAppearanceState {
  zoom: number;
  density: MessageDensity;
}

export const useChatAppearance = create<ChatAppearanceState>()(() => ({
  zoom: settings.chatZoom.read(),
  density: settings.messageDensity.read(),
}));

/** Stores the zoom clamped to its range, as it will read back after a restart. */
export function setChatZoom(zoom: number): void {
  settings.chatZoom.write(zoom);
  useChatAppearance.setState({ zoom: settings.chatZoom.read() });
}

export function setMessageDensity(density: MessageDensity): void {
  settings.messageDensity.write(density);
  useChatAppearance.setState({ density: settings.messageDensity.read() });
}
