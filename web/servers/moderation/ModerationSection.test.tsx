import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as api from '../../core/api/ApiClient';
import { ApiError } from '../../core/api/ApiClient';
import { useOpenProfileStore } from '../../core/userProfile/userProfileStore';
import { useErrorBanner } from '../../core/notices/errorBanner';
import { useClientStore } from '../../core/store/ClientStore';
import { Permission } from '../permissions/permissions';
import { useServerStore } from '../serverStore';
import {
  memberRecord,
  resetServerStores,
  roleRecord,
  signedInWithServer,
  userRecord,
} from '../testing/fixtures';
import { ModerationSection } from './ModerationSection';
import { moderationControls, type ModerationSubject } from './moderationRules';
import { forgetModeration } from './moderationStore';

vi.mock('../../core/api/ApiClient', async (original) => ({
  ...(await original<typeof import('../../core/api/ApiClient')>()),
  timeoutMember: vi.fn(),
  kickMember: vi.fn(),
  banMember: vi.fn(),
}));

const ALL = { timeouts: true, kick: true, ban: true };

describe('who sees the moderation section', () => {
  const base: ModerationSubject = {
    inServerZone: true,
    activeServerId: 's1',
    ownerId: 'u-owner',
    ownId: 'u-mod',
    profiledId: 'u-1',
    isMember: true,
    mask: -1,
  };
  it.each<[string, Partial<ModerationSubject>, ReturnType<typeof moderationControls>]>([
    ['the owner looking at a member', {}, ALL],
    ['anyone on their own profile', { profiledId: 'U-MOD' }, null],
    ["anyone on the owner's profile", { profiledId: 'u-owner' }, null],
    ['a member whose roles grant only ADMINISTRATOR', { mask: Permission.ADMINISTRATOR }, ALL],
    [
      'a member who may only mute',
      { mask: Permission.MUTE_MEMBERS },
      { timeouts: true, kick: false, ban: false },
    ],
    [
      'a member who may only ban',
      { mask: Permission.BAN_MEMBERS },
      { timeouts: false, kick: false, ban: true },
    ],
    ['a member with unrelated rights', { mask: Permission.MANAGE_ROLES | Permission.VIEW_AUDIT_LOG }, null],
    ['someone not in the member list', { isMember: false }, null],
    ['the home zone', { inServerZone: false }, null],
    ['no active server', { activeServerId: null }, null],
  ])('%s', (_name, changes, expected) => {
    expect(moderationControls({ ...base, ...changes })).toEqual(expected);
  });
});

const boris = userRecord('u-1');

function renderSection() {
  return render(<ModerationSection user={boris} />);
}

beforeEach(() => {
  resetServerStores();
  forgetModeration();
  signedInWithServer('u-owner');
  useServerStore.setState({ members: [memberRecord('u-owner'), memberRecord('u-1'), memberRecord('u-2')] });
  useErrorBanner.setState({ text: null });
  useOpenProfileStore.getState().setProfile(boris);
});

afterEach(() => vi.clearAllMocks());

describe('time-outs', () => {
  it('offers the durations in order, "Снять" last and marked', () => {
    renderSection();
    const buttons = [...document.querySelectorAll<HTMLButtonElement>('.timeout-button')];
    expect(buttons.map((button) => button.textContent)).toEqual([
      '5 мин',
      '10 мин',
      '1 час',
      '1 день',
      '7 дней',
      'Снять',
    ]);
    expect(buttons[0]?.title).toBe('Тайм-аут: 5 мин');
    expect(buttons[5]?.className).toContain('is-clear');
  });

  it.each([
    ['1 день', 86400, 'Тайм-аут выдан'],
    ['Снять', 0, 'Тайм-аут снят'],
  ])('"%s" sends %i seconds and says "%s"', async (label, seconds, notice) => {
    vi.mocked(api.timeoutMember).mockResolvedValue();
    renderSection();
    fireEvent.click(screen.getByRole('button', { name: label }));
    await screen.findByText(notice);
    expect(api.timeoutMember).toHaveBeenCalledWith('t1', 's1', 'u-1', seconds);
    expect(useServerStore.getState().members).toHaveLength(3);
  });

  it.each([
    ['the service message', new ApiError('Нельзя наказать равного', 403), 'Нельзя наказать равного'],
    ['the fallback', new Error(''), 'Не удалось изменить тайм-аут'],
  ])('a refusal shows %s', async (_name, failure, shown) => {
    vi.mocked(api.timeoutMember).mockRejectedValue(failure);
    renderSection();
    fireEvent.click(screen.getByRole('button', { name: '5 мин' }));
    await screen.findByText(shown);
  });

  it('shows no time-out buttons without the right to mute', () => {
    signedInWithServer('u-mod');
    useServerStore.setState({
      roles: [roleRecord('r-kick', 2, { permissions: Permission.KICK_MEMBERS })],
      members: [memberRecord('u-mod', ['r-kick']), memberRecord('u-1')],
    });
    renderSection();
    expect(document.querySelector('.timeout-buttons')).toBeNull();
    expect(screen.getByRole('button', { name: 'Исключить' })).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Забанить' })).toBeNull();
  });
});

describe('kick and ban', () => {
  it('kicks on the second click: the member leaves the list without a reload and the profile closes', async () => {
    vi.mocked(api.kickMember).mockResolvedValue();
    renderSection();
    fireEvent.click(screen.getByRole('button', { name: 'Исключить' }));
    expect(api.kickMember).not.toHaveBeenCalled();
    const confirm = screen.getByRole('button', { name: 'Точно исключить?' });
    expect(confirm.className).toBe('danger-button');
    fireEvent.click(confirm);
    await waitFor(() => expect(useOpenProfileStore.getState().profile).toBeNull());
    expect(api.kickMember).toHaveBeenCalledWith('t1', 's1', 'u-1');
    expect(useServerStore.getState().members.map((member) => member.user_id)).toEqual(['u-owner', 'u-2']);
    expect(useErrorBanner.getState().text).toBe('Участник исключён с сервера');
  });

  it('keeps one confirmation pending: arming the ban shows the kick in its first form', () => {
    renderSection();
    fireEvent.click(screen.getByRole('button', { name: 'Исключить' }));
    fireEvent.click(screen.getByRole('button', { name: 'Забанить' }));
    expect(screen.getByRole('button', { name: 'Исключить' }).className).toBe('ghost-danger');
    expect(screen.getByRole('button', { name: 'Точно забанить?' })).toBeTruthy();
  });

  it("keeps the armed button when the same member's profile is opened again, not for another member", () => {
    const first = renderSection();
    fireEvent.click(screen.getByRole('button', { name: 'Забанить' }));
    first.unmount();
    const again = renderSection();
    expect(screen.getByRole('button', { name: 'Точно забанить?' })).toBeTruthy();
    again.unmount();
    render(<ModerationSection user={userRecord('u-2')} />);
    expect(screen.getByRole('button', { name: 'Забанить' })).toBeTruthy();
  });

  it('does not carry a confirmation armed in one server into another', () => {
    renderSection();
    fireEvent.click(screen.getByRole('button', { name: 'Исключить' }));
    act(() =>
      useClientStore.setState({
        servers: [
          ...useClientStore.getState().servers,
          { ...useClientStore.getState().servers[0]!, id: 's2' },
        ],
        activeServerId: 's2',
      }),
    );
    expect(screen.getByRole('button', { name: 'Исключить' })).toBeTruthy();
  });

  it('a refused ban keeps the member and the confirmation and says why', async () => {
    vi.mocked(api.banMember).mockRejectedValue(new Error(''));
    renderSection();
    fireEvent.click(screen.getByRole('button', { name: 'Забанить' }));
    fireEvent.click(screen.getByRole('button', { name: 'Точно забанить?' }));
    await screen.findByText('Не удалось забанить участника');
    expect(useServerStore.getState().members).toHaveLength(3);
    expect(useOpenProfileStore.getState().profile).not.toBeNull();
    expect(screen.getByRole('button', { name: 'Точно забанить?' })).toBeTruthy();
  });
});
