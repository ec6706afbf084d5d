import { http, HttpResponse } from 'msw';
import { setupServer } from 'msw/node';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { registeredAccountResets } from '../core/accountScope/accountReset';
import type { Channel, Member, Message, PinnedMessage, Server, StickerPack, User } from '../core/api/records';
import { sessionController, signOut } from '../core/auth/session';
import { useSecurityStore } from '../core/auth/securityStore';
import { setStreaming, useOwnPresenceStore } from '../core/presence/presenceStore';
import {
  useFriendRequestsStore,
  useOpenProfileStore,
  usePinsStore,
  usePresenceStore,
  useTypingStore,
} from '../core/realtime';
import { useProfileDialogStore } from '../core/ownProfileEditor/profileDialogStore';
import { useErrorBanner } from '../core/notices/errorBanner';
import { useShellStore } from '../core/shell/shellStore';
import { useClientStore } from '../core/store/ClientStore';
import { usePendingAttachmentsStore } from '../messaging/attachments/pendingAttachmentsStore';
import { useChannelViewStore } from '../messaging/channelState/channelViewStore';
import { useComposerStore } from '../messaging/composer/composerStore';
import { useConversationsStore } from '../messaging/conversations/conversationsStore';
import { useFriendsStore } from '../messaging/homeBase/friendsStore';
import { useEditStore } from '../messaging/composer/messageEditing';
import { useImageViewerStore } from '../messaging/attachments/imageViewerStore';
import { useBookmarksPopoverStore } from '../messaging/bookmarks/bookmarksPopoverStore';
import { usePinsPanelStore } from '../messaging/pins/pinsPanelStore';
import { useHeaderStore } from '../messaging/header/headerStore';
import { useReactionPickerStore } from '../messaging/reactions/reactionActions';
import { useReactionUsersStore } from '../messaging/reactions/reactionUsers';
import { useStickerPacksStore } from '../messaging/stickers/stickerPacksStore';
import { useCatalogueStore } from '../servers/catalogue/catalogueStore';
import { useChannelPanelStore } from '../servers/channels/channelPanelStore';
import { useServerDialogs } from '../servers/dialogs/serverDialogs';
import { closedFuel, useFuelStore } from '../servers/levels/fuelStore';
import { emptyModeration, useModerationStore } from '../servers/moderation/moderationStore';
import { useOnboardingStore } from '../servers/onboarding/onboardingStore';
import { useServerStore } from '../servers/serverStore';
import { useHomeAdStore } from '../shop/homeAdController';
import { useShopStore } from '../shop/shopStore';
import { useSubscriptionDialogStore } from '../shop/subscriptionStore';
import { useScreenStore } from '../voice/screen/screenStore';
import { useVoiceStore } from '../voice/voiceStore';
import { useSupportStore } from '../core/support/supportStore';
// The whole application, so each store registers its reset as it does in the running app.
import './App';

const API = 'http://service.test/api/v1';
const service = setupServer();
beforeAll(() => service.listen({ onUnhandledRequest: 'error' }));
afterEach(() => service.resetHandlers());
afterAll(() => service.close());

const user = { id: 'u-a', username: 'anna' } as User;
const channel = { id: 'c1', server_id: 's1', channel_type: 'text' } as Channel;
const message = { id: 'm1', channel_id: 'c1', content: 'секрет' } as Message;

interface AccountStateCase {
  fill(): void;
  /** What the account's state reads as; it must equal `empty` after any sign-out. */
  read(): unknown;
  empty: unknown;
}

// One row per registered reset: a store added to the reset without a row here fails the first test.
const cases: Record<string, AccountStateCase> = {
  support: {
    fill: () =>
      useSupportStore.setState({
        category: 'billing',
        subject: 'Не проходит оплата',
        message: 'Карта А',
        reply: 'и ещё',
      }),
    read: () => {
      const { category, subject, message, reply } = useSupportStore.getState();
      return { category, subject, message, reply };
    },
    empty: { category: 'general', subject: '', message: '', reply: '' },
  },
  client: {
    fill: () =>
      useClientStore.setState({
        user,
        servers: [{ id: 's1' } as Server],
        channels: [channel],
        messages: [message],
        mentionCounts: [{ channel_id: 'c1', count: 1 }],
        activeServerId: 's1',
        activeChannelId: 'c1',
        activeZone: 'discover',
        voiceFocusOpen: true,
      }),
    read: () => {
      const { user, servers, channels, messages, mentionCounts, activeServerId, activeChannelId } =
        useClientStore.getState();
      const { activeZone, voiceFocusOpen } = useClientStore.getState();
      return [
        user,
        servers,
        channels,
        messages,
        mentionCounts,
        activeServerId,
        activeChannelId,
        activeZone,
        voiceFocusOpen,
      ];
    },
    empty: [null, [], [], [], [], null, null, 'server', false],
  },
  shell: {
    fill: () =>
      useShellStore.setState({ profileLoadError: 'сбой', quickSwitcherOpen: true, shortcutsOpen: true }),
    read: () => {
      const { profileLoadError, quickSwitcherOpen, shortcutsOpen } = useShellStore.getState();
      return [profileLoadError, quickSwitcherOpen, shortcutsOpen];
    },
    empty: [null, false, false],
  },
  errorBanner: {
    fill: () => useErrorBanner.setState({ text: 'Не удалось отправить' }),
    read: () => useErrorBanner.getState().text,
    empty: null,
  },
  security: {
    fill: () => useSecurityStore.setState({ sessions: [{ id: 'd1' } as never], loading: true }),
    read: () => useSecurityStore.getState(),
    empty: { sessions: [], loading: false },
  },
  friendRequests: {
    fill: () => useFriendRequestsStore.getState().setRequests([{ id: 'f1' } as never]),
    read: () => useFriendRequestsStore.getState().requests,
    empty: [],
  },
  openProfile: {
    fill: () => useOpenProfileStore.getState().setProfile(user),
    read: () => useOpenProfileStore.getState().profile,
    empty: null,
  },
  friends: {
    fill: () =>
      useFriendsStore.setState({
        friends: [{ id: 'u-b', username: 'b', discriminator: '0001' }],
        blocked: [{ id: 'u-c', username: 'c', discriminator: '0002' }],
      }),
    read: () => useFriendsStore.getState(),
    empty: { friends: [], blocked: [] },
  },
  conversations: {
    fill: () =>
      useConversationsStore.setState({
        conversations: [{ id: 'd1', kind: 'dm' }],
        open: { id: 'd1', kind: 'dm' },
        messages: [{ id: 'dm1', author_id: 'u-b', content: 'секрет', created_at: '2026-12-15T10:00:00Z' }],
        draft: 'черновик',
        groupDialogOpen: true,
      }),
    read: () => useConversationsStore.getState(),
    empty: { conversations: [], open: null, messages: [], draft: '', groupDialogOpen: false },
  },
  pins: {
    fill: () => usePinsStore.getState().setPins([{ message_id: 'm1' } as PinnedMessage]),
    read: () => usePinsStore.getState().pins,
    empty: [],
  },
  presence: {
    fill: () =>
      usePresenceStore.setState({
        presence: { 'u-b': 'dnd' },
        activities: { 'u-b': { activityName: 'Игра', streaming: false, status: 'dnd' } },
      }),
    read: () => [usePresenceStore.getState().presence, usePresenceStore.getState().activities],
    empty: [{}, {}],
  },
  ownStreaming: {
    fill: () => setStreaming(true),
    read: () => useOwnPresenceStore.getState().streaming,
    empty: false,
  },
  typing: {
    fill: () => useTypingStore.getState().setTable({ c1: { 'u-b': { username: 'b', expiresAt: 1 } } }),
    read: () => useTypingStore.getState().table,
    empty: {},
  },
  channelView: {
    fill: () =>
      useChannelViewStore.setState({
        attachmentsByMessage: { m1: [] },
        reactionsByMessage: { m1: [] },
        serverEmojis: [{ id: 'e1' } as never],
        highlightedMessageId: 'm1',
        menuTarget: { x: 1, y: 1, messageId: 'm1' },
      }),
    read: () => useChannelViewStore.getState(),
    empty: {
      attachmentsByMessage: {},
      reactionsByMessage: {},
      serverEmojis: [],
      highlightedMessageId: null,
      menuTarget: null,
    },
  },
  composer: {
    fill: () =>
      useComposerStore.setState({
        draft: 'черновик',
        replyTargetId: 'm1',
        forwardSourceId: 'm1',
        mentionMap: new Map([['@anna', '<@u-a>']]),
        sending: true,
      }),
    read: () => {
      const { draft, replyTargetId, forwardSourceId, mentionMap, sending } = useComposerStore.getState();
      return [draft, replyTargetId, forwardSourceId, mentionMap.size, sending];
    },
    empty: ['', null, null, 0, false],
  },
  pendingAttachments: {
    fill: () =>
      usePendingAttachmentsStore.getState().setPending([
        {
          id: 'p1',
          name: 'a.png',
          size: 1,
          type: 'image/png',
          url: 'blob:preview-1',
          spoiler: false,
          uploadedUrl: '/uploads/a.png',
          uploadError: null,
        },
      ]),
    read: () => usePendingAttachmentsStore.getState().pending,
    empty: [],
  },
  editDialog: {
    fill: () => useEditStore.setState({ editing: { messageId: 'm1', initialText: 'секрет' } }),
    read: () => useEditStore.getState().editing,
    empty: null,
  },
  reactionPicker: {
    fill: () => useReactionPickerStore.setState({ target: { x: 1, y: 1, messageId: 'm1' } }),
    read: () => useReactionPickerStore.getState().target,
    empty: null,
  },
  reactionUsers: {
    fill: () => useReactionUsersStore.setState({ users: { 'm1:👍': ['anna#0001'] } }),
    read: () => useReactionUsersStore.getState().users,
    empty: {},
  },
  imageViewer: {
    fill: () => useImageViewerStore.setState({ image: { url: 'https://cdn.test/a.png', name: 'a.png' } }),
    read: () => useImageViewerStore.getState().image,
    empty: null,
  },
  pinsPanel: {
    fill: () => usePinsPanelStore.setState({ open: true }),
    read: () => usePinsPanelStore.getState().open,
    empty: false,
  },
  bookmarksPopover: {
    fill: () => useBookmarksPopoverStore.setState({ open: true }),
    read: () => useBookmarksPopoverStore.getState().open,
    empty: false,
  },
  profileDialog: {
    fill: () => useProfileDialogStore.setState({ open: true }),
    read: () => useProfileDialogStore.getState().open,
    empty: false,
  },
  headerDialogs: {
    fill: () =>
      useHeaderStore.setState({ dialog: 'search', jumpDate: '2026-03-14', searchText: 'from:anna' }),
    read: () => {
      const { dialog, jumpDate, searchText } = useHeaderStore.getState();
      return { dialog, jumpDate, searchText };
    },
    empty: { dialog: null, jumpDate: '', searchText: '' },
  },
  stickerPacks: {
    fill: () => useStickerPacksStore.setState({ packs: [{ id: 'p1' } as never] }),
    read: () => useStickerPacksStore.getState().packs,
    empty: [],
  },
  serverLists: {
    fill: () =>
      useServerStore.setState({
        members: [{ user_id: 'u-b' } as Member],
        roles: [{ id: 'r1' } as never],
        loadedServerId: 's1',
      }),
    read: () => {
      const { members, roles, loadedServerId } = useServerStore.getState();
      return [members, roles, loadedServerId];
    },
    empty: [[], [], null],
  },
  channelPanel: {
    fill: () =>
      useChannelPanelStore.setState({
        dialog: { kind: 'settings', channel },
        draggingId: 'c1',
        dropTargetId: 'c2',
      }),
    read: () => {
      const { dialog, draggingId, dropTargetId } = useChannelPanelStore.getState();
      return [dialog, draggingId, dropTargetId];
    },
    empty: [null, null, null],
  },
  serverDialogs: {
    fill: () => useServerDialogs.setState({ open: { kind: 'profile', serverId: 's1' } }),
    read: () => useServerDialogs.getState().open,
    empty: null,
  },
  onboarding: {
    fill: () =>
      useOnboardingStore.setState({ view: { kind: 'join' }, inviteDialog: { kind: 'invite', link: 'x' } }),
    read: () => [useOnboardingStore.getState().view, useOnboardingStore.getState().inviteDialog],
    empty: [{ kind: 'actions' }, null],
  },
  moderation: {
    fill: () =>
      useModerationStore.setState({
        bans: [{ user_id: 'u-b', username: 'boris', discriminator: '0002', reason: null }],
        bansServerId: 's1',
        auditEntries: [
          {
            id: 'a1',
            actor_id: 'u-a',
            action: 'member.ban',
            target_user_id: 'u-b',
            reason: null,
            created_at: '',
          },
        ],
        open: 'audit',
        pending: { kind: 'kick', userId: 'u-c', serverId: 's1' },
      }),
    read: () => useModerationStore.getState(),
    empty: emptyModeration,
  },
  fuel: {
    fill: () => useFuelStore.setState({ serverId: 's1', record: null, working: true, error: 'нет' }),
    read: () => useFuelStore.getState(),
    empty: closedFuel,
  },
  catalogue: {
    fill: () => useCatalogueStore.setState({ query: 'игры', joiningIds: ['s9'], joinError: 'нет' }),
    read: () => {
      const { query, joiningIds, joinError } = useCatalogueStore.getState();
      return [query, joiningIds, joinError];
    },
    empty: ['', [], null],
  },
  voice: {
    fill: () =>
      useVoiceStore.setState({
        joinedChannelId: 'c-voice',
        joinedChannelName: 'Голос',
        connecting: true,
        remoteIdentities: ['u-b'],
        participantVolumes: { 'u-b': 40 },
        muted: true,
        deafened: true,
      }),
    read: () => {
      const { joinedChannelId, joinedChannelName, connecting, remoteIdentities, participantVolumes } =
        useVoiceStore.getState();
      const { muted, deafened } = useVoiceStore.getState();
      return [
        joinedChannelId,
        joinedChannelName,
        connecting,
        remoteIdentities,
        participantVolumes,
        muted,
        deafened,
      ];
    },
    empty: [null, '', false, [], {}, false, false],
  },
  shop: {
    fill: () =>
      useShopStore.setState({
        packs: [{ id: 'p1' } as StickerPack],
        page: 'all',
        search: 'кот',
        busyKey: 'sticker_pack:p1',
        purchaseError: 'нет',
      }),
    read: () => {
      const { packs, page, search, busyKey, purchaseError } = useShopStore.getState();
      return [packs, page, search, busyKey, purchaseError];
    },
    empty: [[], 'featured', '', null, null],
  },
  subscriptionDialog: {
    fill: () => useSubscriptionDialogStore.setState({ open: true, busy: true, error: 'нет' }),
    read: () => useSubscriptionDialogStore.getState(),
    empty: { open: false, busy: false, error: null },
  },
  homeAd: {
    fill: () => useHomeAdStore.setState({ ad: { format: 'card', title: 'Реклама', body: '' } }),
    read: () => useHomeAdStore.getState().ad,
    empty: null,
  },
  screenPicker: {
    fill: () => useScreenStore.setState({ pickerOpen: true }),
    read: () => useScreenStore.getState().pickerOpen,
    empty: false,
  },
};

function fillEveryStore(): void {
  for (const entry of Object.values(cases)) entry.fill();
}

const signOutPaths = [
  {
    path: 'the menu',
    run: async () => {
      service.use(http.post(`${API}/auth/logout`, () => new HttpResponse(null, { status: 204 })));
      await signOut();
    },
  },
  ...[
    ['a bare 403', () => new HttpResponse(null, { status: 403 })],
    [
      'a refusal that says Forbidden',
      () => HttpResponse.json({ error: { message: 'Forbidden' } }, { status: 403 }),
    ],
  ].map(([what, answer]) => ({
    path: `the quiet sign-out after the profile load met ${what as string}`,
    run: async () => {
      const refuse = answer as () => Response;
      // A refresh the service refuses signs out with a notice of its own; this one cannot run.
      service.use(
        http.post(`${API}/auth/refresh`, () => new HttpResponse(null, { status: 503 })),
        http.get(`${API}/users/@me`, refuse),
        http.get(`${API}/servers`, refuse),
        http.get(`${API}/users/@me/mentions`, refuse),
      );
      await sessionController.loadProfile('access-a');
    },
  })),
];

beforeEach(() => {
  useClientStore.getState().setThemeMode('dark');
  useClientStore.getState().setSession({ accessToken: 'access-a', refreshToken: 'refresh-a' });
});

describe('the one account reset', () => {
  it('has a case here for every registered piece of account state', () => {
    expect([...registeredAccountResets()].sort()).toEqual(Object.keys(cases).sort());
  });

  it.each(signOutPaths)('leaves every store empty after signing out by $path', async ({ run }) => {
    const revoke = vi.spyOn(URL, 'revokeObjectURL').mockImplementation(() => undefined);
    fillEveryStore();
    for (const [name, entry] of Object.entries(cases)) {
      expect.soft(entry.read(), `${name} was filled`).not.toEqual(entry.empty);
    }

    await run();

    for (const [name, entry] of Object.entries(cases)) {
      expect.soft(entry.read(), `${name} after sign-out`).toEqual(entry.empty);
    }
    expect(useClientStore.getState().session).toBeNull();
    expect(localStorage.getItem('velmora_active_channel_id')).toBeNull();
    expect(useClientStore.getState().themeMode).toBe('dark');
    expect(localStorage.getItem('velmora_theme')).toBe('dark');
    expect(revoke).toHaveBeenCalledWith('blob:preview-1');
  });
});
