import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as api from '../../core/api/ApiClient';
import type { Role } from '../../core/api/records';
import { useErrorBanner } from '../../core/notices/errorBanner';
import { useClientStore } from '../../core/store/ClientStore';
import { Permission } from '../permissions/permissions';
import { useServerStore } from '../serverStore';
import { memberRecord, resetServerStores, roleRecord, signedInWithServer } from '../testing/fixtures';
import { MemberRoleChips } from './MemberRoleChips';
import { RolesDialog } from './RolesDialog';

vi.mock('../../core/api/ApiClient', () => ({
  createRole: vi.fn(),
  updateRole: vi.fn(),
  deleteRole: vi.fn(),
  assignMemberRole: vi.fn(),
  removeMemberRole: vi.fn(),
}));

const everyone = roleRecord('r-everyone', 0, { name: '@everyone', permissions: 3 });
const moderator = roleRecord('r-mod', 5, { name: 'Модератор', color: '#ff0000', permissions: 4097 });
const helper = roleRecord('r-help', 4, { name: 'Помощник' });
const guest = roleRecord('r-guest', 3, { name: 'Гость' });

function echoUpdate() {
  vi.mocked(api.updateRole).mockImplementation(async (_token, _server, roleId, change) => {
    const role = useServerStore.getState().roles.find((candidate) => candidate.id === roleId) as Role;
    return { ...role, ...change };
  });
}

function rowOf(roleId: string): HTMLElement {
  return document.querySelector(`.role-row[data-role-id="${roleId}"]`) as HTMLElement;
}

const roleIds = () =>
  [...document.querySelectorAll<HTMLElement>('.role-row')].map((row) => row.dataset.roleId);

beforeEach(() => {
  resetServerStores();
  signedInWithServer('u-owner');
  useServerStore.setState({
    roles: [guest, everyone, moderator, helper],
    members: [memberRecord('u-1', ['r-mod'])],
  });
  useErrorBanner.setState({ text: null });
  echoUpdate();
});

afterEach(() => vi.clearAllMocks());

describe('roles dialog', () => {
  it('lists the hierarchy without "@everyone", highest first', () => {
    render(<RolesDialog onClose={() => undefined} />);
    expect(roleIds()).toEqual(['r-mod', 'r-help', 'r-guest']);
    expect(screen.queryByDisplayValue('@everyone')).toBeNull();
  });

  it('says so when there are no roles but "@everyone"', () => {
    useServerStore.setState({ roles: [everyone] });
    render(<RolesDialog onClose={() => undefined} />);
    expect(screen.getByText('Ролей пока нет — создайте первую.')).toBeTruthy();
  });

  it('creates "новая роль" in the default colour and appends it', async () => {
    vi.mocked(api.createRole).mockResolvedValue(
      roleRecord('r-new', 1, { name: 'новая роль', color: '#99AAB5' }),
    );
    render(<RolesDialog onClose={() => undefined} />);
    fireEvent.click(screen.getByTitle('Создать роль'));
    await waitFor(() => expect(roleIds()).toContain('r-new'));
    expect(api.createRole).toHaveBeenCalledWith('t1', 's1', 'новая роль', '#99AAB5');
  });

  it.each([
    ['Enter commits the trimmed name', '  Старший  ', 'Enter', { name: 'Старший' }],
    ['Escape restores the name and sends nothing', 'Другое', 'Escape', null],
    ['a name of spaces restores the old one and sends nothing', '   ', 'Enter', null],
    ['an unchanged name sends nothing', 'Модератор', 'Enter', null],
  ])('rename: %s', async (_case, typed, key, sent) => {
    render(<RolesDialog onClose={() => undefined} />);
    const field = within(rowOf('r-mod')).getByLabelText('Название роли') as HTMLInputElement;
    field.focus();
    fireEvent.change(field, { target: { value: typed } });
    fireEvent.keyDown(field, { key });
    if (sent) {
      await waitFor(() => expect(api.updateRole).toHaveBeenCalledWith('t1', 's1', 'r-mod', sent));
    } else {
      await waitFor(() => expect(field.value).toBe('Модератор'));
      expect(api.updateRole).not.toHaveBeenCalled();
    }
  });

  it.each([
    ['is sent when the dialog closes from outside', null, 1],
    ['is sent once when Enter already committed it', 'Enter', 1],
    ['is not sent after Escape', 'Escape', 0],
  ])('rename: a typed name %s', async (_case, key, calls) => {
    const { unmount } = render(<RolesDialog onClose={() => undefined} />);
    const field = within(rowOf('r-mod')).getByLabelText('Название роли') as HTMLInputElement;
    field.focus();
    fireEvent.change(field, { target: { value: 'Старший' } });
    if (key) fireEvent.keyDown(field, { key });
    unmount();
    await waitFor(() => expect(api.updateRole).toHaveBeenCalledTimes(calls));
    if (calls) expect(api.updateRole).toHaveBeenCalledWith('t1', 's1', 'r-mod', { name: 'Старший' });
  });

  it.each([
    ['only undoes a typed name', 'Старший', false],
    ['closes the dialog when there is nothing to undo', 'Модератор', true],
  ])('rename: Escape %s', (_case, typed, closes) => {
    const onClose = vi.fn();
    render(<RolesDialog onClose={onClose} />);
    const field = within(rowOf('r-mod')).getByLabelText('Название роли') as HTMLInputElement;
    field.focus();
    fireEvent.change(field, { target: { value: typed } });
    fireEvent.keyDown(field, { key: 'Escape' });
    expect(onClose).toHaveBeenCalledTimes(closes ? 1 : 0);
  });

  it('rename: a refused name goes back to the old one', async () => {
    vi.mocked(api.updateRole).mockRejectedValue(new Error('Имя занято'));
    render(<RolesDialog onClose={() => undefined} />);
    const field = within(rowOf('r-mod')).getByLabelText('Название роли') as HTMLInputElement;
    field.focus();
    fireEvent.change(field, { target: { value: 'Админ' } });
    fireEvent.keyDown(field, { key: 'Enter' });
    await waitFor(() => expect(useErrorBanner.getState().text).toBe('Имя занято'));
    expect(field.value).toBe('Модератор');
  });

  it('ticking a permission shows it at once and keeps it when the service refuses', async () => {
    vi.mocked(api.updateRole).mockRejectedValue(new Error('Недостаточно прав'));
    render(<RolesDialog onClose={() => undefined} />);
    fireEvent.click(within(rowOf('r-mod')).getByTitle('Права роли'));
    const admin = screen.getByLabelText('Администратор (все права)') as HTMLInputElement;
    expect(admin.checked).toBe(false);
    fireEvent.click(admin);
    const expected = 4097 | Permission.ADMINISTRATOR;
    expect(admin.checked).toBe(true);
    expect(api.updateRole).toHaveBeenCalledWith('t1', 's1', 'r-mod', { permissions: expected });
    await waitFor(() => expect(useErrorBanner.getState().text).toBe('Недостаточно прав'));
    expect(useServerStore.getState().roles.find((role) => role.id === 'r-mod')?.permissions).toBe(expected);
  });

  it('opens one permission panel at a time', () => {
    render(<RolesDialog onClose={() => undefined} />);
    fireEvent.click(within(rowOf('r-mod')).getByTitle('Права роли'));
    fireEvent.click(within(rowOf('r-help')).getByTitle('Права роли'));
    expect(document.querySelectorAll('.role-perms')).toHaveLength(1);
    expect(within(rowOf('r-help')).getByTitle('Права роли').classList.contains('is-active')).toBe(true);
  });

  it('deletes at once and shows the fallback text when the failure has no message', async () => {
    vi.mocked(api.deleteRole).mockRejectedValueOnce(new Error('')).mockResolvedValueOnce(undefined);
    render(<RolesDialog onClose={() => undefined} />);
    fireEvent.click(within(rowOf('r-help')).getByTitle('Удалить роль'));
    await waitFor(() => expect(useErrorBanner.getState().text).toBe('Не удалось удалить роль'));
    expect(roleIds()).toContain('r-help');
    fireEvent.click(within(rowOf('r-help')).getByTitle('Удалить роль'));
    await waitFor(() => expect(roleIds()).toEqual(['r-mod', 'r-guest']));
  });
});

describe('drag to reorder', () => {
  let selectionDuringDrag = '';

  function drag(fromId: string, toId: string, deltaY: number) {
    const grip = rowOf(fromId).querySelector('.role-grip') as HTMLElement;
    fireEvent.mouseDown(grip, { button: 0, clientY: 100 });
    act(() => {
      fireEvent.mouseMove(rowOf(toId), { clientY: 100 + deltaY });
    });
    selectionDuringDrag = document.body.style.userSelect;
    act(() => {
      fireEvent.mouseUp(document);
    });
  }

  it('moves the bottom role to the top and sends every position in parallel', async () => {
    render(<RolesDialog onClose={() => undefined} />);
    drag('r-guest', 'r-mod', -40);
    expect(roleIds()).toEqual(['r-guest', 'r-mod', 'r-help']);
    const sent = vi.mocked(api.updateRole).mock.calls.map(([, , roleId, change]) => [roleId, change]);
    expect(sent).toEqual([
      ['r-guest', { position: 5 }],
      ['r-mod', { position: 4 }],
      ['r-help', { position: 3 }],
    ]);
    expect(document.querySelector('.is-dragging, .is-drop-target')).toBeNull();
    expect([selectionDuringDrag, document.body.style.userSelect]).toEqual(['none', '']);
  });

  it('does nothing for a movement under 5 px', () => {
    render(<RolesDialog onClose={() => undefined} />);
    drag('r-guest', 'r-mod', -4);
    expect(roleIds()).toEqual(['r-mod', 'r-help', 'r-guest']);
    expect(api.updateRole).not.toHaveBeenCalled();
  });

  it('keeps the new order when saving it fails', async () => {
    vi.mocked(api.updateRole).mockRejectedValue(new Error(''));
    render(<RolesDialog onClose={() => undefined} />);
    drag('r-mod', 'r-guest', 40);
    await waitFor(() => expect(useErrorBanner.getState().text).toBe('Не удалось сохранить порядок ролей'));
    expect(roleIds()).toEqual(['r-help', 'r-guest', 'r-mod']);
  });
});

describe('member role chips', () => {
  it('shows the owner every role but "@everyone", marking the held ones', () => {
    render(<MemberRoleChips user={{ id: 'u-1' }} />);
    const chips = screen.getAllByRole('button');
    expect(chips.map((chip) => chip.textContent)).toEqual(['Модератор', 'Помощник', 'Гость']);
    expect(chips.map((chip) => chip.classList.contains('is-on'))).toEqual([true, false, false]);
    expect(screen.queryByText('@everyone')).toBeNull();
  });

  it.each([
    ['to a member who is not the owner', () => signedInWithServer('u-1'), 'u-1'],
    ['outside the server zone', () => useClientStore.setState({ activeZone: 'home' }), 'u-1'],
    ['for a user who is not a member', () => undefined, 'u-stranger'],
    ['while the server has only "@everyone"', () => useServerStore.setState({ roles: [everyone] }), 'u-1'],
  ])('is hidden %s', (_case, arrange, userId) => {
    arrange();
    render(<MemberRoleChips user={{ id: userId }} />);
    expect(screen.queryByText('Роли на сервере')).toBeNull();
  });

  it('marks a held role whatever the letter case of its id', () => {
    useServerStore.setState({ members: [memberRecord('u-1', ['R-MOD'])] });
    render(<MemberRoleChips user={{ id: 'U-1' }} />);
    expect(screen.getByRole('button', { name: 'Модератор' }).classList.contains('is-on')).toBe(true);
  });

  it('assigns and removes roles, updating the member once the service agrees', async () => {
    vi.mocked(api.assignMemberRole).mockResolvedValue(undefined);
    vi.mocked(api.removeMemberRole).mockResolvedValue(undefined);
    render(<MemberRoleChips user={{ id: 'u-1' }} />);
    fireEvent.click(screen.getByRole('button', { name: 'Гость' }));
    await waitFor(() => expect(useServerStore.getState().members[0]?.role_ids).toEqual(['r-mod', 'r-guest']));
    expect(api.assignMemberRole).toHaveBeenCalledWith('t1', 's1', 'u-1', 'r-guest');
    fireEvent.click(screen.getByRole('button', { name: 'Модератор' }));
    await waitFor(() => expect(useServerStore.getState().members[0]?.role_ids).toEqual(['r-guest']));
    expect(api.removeMemberRole).toHaveBeenCalledWith('t1', 's1', 'u-1', 'r-mod');
  });
});
