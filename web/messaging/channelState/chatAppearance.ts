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

export const CHAT_ZOOM_MIN = 0.85;
export const CHAT_ZOOM_MAX = 1.25;

/** Stores the zoom clamped to its range; anything but a number resets it to 1. */
export function setChatZoom(zoom: number): void {
  const clamped = Number.isFinite(zoom) ? Math.min(CHAT_ZOOM_MAX, Math.max(CHAT_ZOOM_MIN, zoom)) : 1;
  settings.chatZoom.write(clamped);
  useChatAppearance.setState({ zoom: clamped });
}

export function setMessageDensity(density: MessageDensity): void {
  settings.messageDensity.write(density);
  useChatAppearance.setState({ density: settings.messageDensity.read() });
}

export const CHAT_ZOOM_STEP = 0.05;

/** One step of the header menu's zoom, rounded to hundredths so repeated steps do not drift. */
export function zoomChat(step: number): void {
  setChatZoom(Math.round((useChatAppearance.getState().zoom + step) * 100) / 100);
}
