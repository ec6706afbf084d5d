import { useEffect, useSyncExternalStore, type ComponentType } from 'react';
import { SignInScreen } from '../core/auth';
import { guardedSlots, type OverlayZone, type ShellSlots } from './shell';
import { useClientStore } from '../core/store';

// Every slot but the sign-in screen belongs to a signed-in account, and together they are most of
// the application's code. They load as one separate module, so a start on the sign-in screen does
// not parse them, and a start with a stored session fetches them while the profile loads.

type SlotsModule = typeof import('./slots');

let loaded: ShellSlots | null = null;
let pending: Promise<void> | null = null;
const listeners = new Set<() => void>();

/** Starts loading the signed-in slots once; later calls wait for the same load. */
export function loadSignedInSlots(load: () => Promise<SlotsModule> = () => import('./slots')): Promise<void> {
  pending ??= load().then(
    (module) => {
      loaded = module.shellSlots;
      listeners.forEach((listener) => listener());
    },
    (error: unknown) => {
      // A failed load is tried again by the next slot that needs it.
      pending = null;
      console.error('[shell] the signed-in screens could not be loaded', error);
    },
  );
  return pending;
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

const loadedSlots = () => loaded;

/** Draws the slot that `pick` chooses once the slots have loaded; nothing until then. */
function signedInSlot(name: string, pick: (slots: ShellSlots) => ComponentType): ComponentType {
  const Slot = () => {
    const slots = useSyncExternalStore(subscribe, loadedSlots);
    useEffect(() => {
      if (!slots) void loadSignedInSlots();
    }, [slots]);
    if (!slots) return null;
    const Loaded = pick(slots);
    return <Loaded />;
  };
  Slot.displayName = `SignedInSlot(${name})`;
  return Slot;
}

const SignedInDialogs = signedInSlot('Dialogs', (slots) => slots.Dialogs);

/** Dialogs belong to an account; without a session there is none to show and nothing to load. */
function Dialogs() {
  const signedIn = useClientStore((state) => state.session !== null);
  return signedIn ? <SignedInDialogs /> : null;
}

/** Fetches the signed-in slots as soon as a session exists, in parallel with its profile load. */
export function loadSlotsWithSession(): () => void {
  const check = () => {
    if (useClientStore.getState().session !== null) void loadSignedInSlots();
  };
  check();
  return useClientStore.subscribe(check);
}

const overlaySlot = (zone: OverlayZone) => signedInSlot(`Overlay(${zone})`, (slots) => slots.Overlays[zone]);

/** The shell's slots as the application starts: the sign-in screen at once, the rest on demand. */
export const startupSlots: ShellSlots = guardedSlots({
  SignIn: SignInScreen,
  FirstRun: signedInSlot('FirstRun', (slots) => slots.FirstRun),
  Rail: signedInSlot('Rail', (slots) => slots.Rail),
  Home: signedInSlot('Home', (slots) => slots.Home),
  HomeAd: signedInSlot('HomeAd', (slots) => slots.HomeAd),
  ChannelPanel: signedInSlot('ChannelPanel', (slots) => slots.ChannelPanel),
  JoinedVoice: signedInSlot('JoinedVoice', (slots) => slots.JoinedVoice),
  AccountBar: signedInSlot('AccountBar', (slots) => slots.AccountBar),
  Chat: signedInSlot('Chat', (slots) => slots.Chat),
  VoiceBar: signedInSlot('VoiceBar', (slots) => slots.VoiceBar),
  MemberList: signedInSlot('MemberList', (slots) => slots.MemberList),
  Overlays: {
    discover: overlaySlot('discover'),
    shop: overlaySlot('shop'),
    settings: overlaySlot('settings'),
    quests: overlaySlot('quests'),
  },
  Dialogs,
});
