import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as api from '../../core/api/ApiClient';
import type { AuditEntry, Ban } from '../../core/api/records';
import { useErrorBanner } from '../../core/notices/errorBanner';
import { useClientStore } from '../../core/store/ClientStore';
import { useServerStore } from '../serverStore';
import { memberRecord, resetServerStores, signedInWithServer } from '../testing/fixtures';
import { auditTime } from './auditEntries';
import { openAuditLog, openBanList } from './moderationController';
import { ModerationDialogs } from './ModerationDialogs';
import { forgetModeration, useModerationStore } from './moderationStore';

vi.mock('../../core/api/ApiClient', async (original) => ({
  ...(await original<typeof import('../../core/api/ApiClient')>()),
  listBans: vi.fn(),
  unbanMember: vi.fn(),
  listAuditLog: vi.fn(),
}));

const BANNED_ID = 'abcdef0123456789';
const gleb: Ban = { user_id: BANNED_ID, username: 'gleb', discriminator: '0042', reason: 'спам' };

function entry(id: string, changes: Partial<AuditEntry>): AuditEntry {
  return {
    id,
    actor_id: 'u-owner',
    action: 'member.kick',
    target_user_id: null,
    reason: null,
    created_at: '2026-03-05T14:07:00',
    ...changes,
  };
}

const auditTexts = () =>
  [...document.querySelectorAll('.audit-row')].map((row) =>
    [...row.children].map((part) => part.textContent).join(' | '),
  );

beforeEach(() => {
  resetServerStores();
  forgetModeration();
  signedInWithServer('u-owner');
  useClientStore.setState({ user: { ...useClientStore.getState().user!, username: 'olga' } });
  useServerStore.setState({
    members: [memberRecord('u-owner'), { ...memberRecord('u-1'), nickname: 'Боря' }, memberRecord('u-2')],
  });
  useErrorBanner.setState({ text: null });
});

afterEach(() => vi.clearAllMocks());

describe('audit log', () => {
  it.each<[string, Partial<AuditEntry>, string]>([
    [
      'a known action with target and reason',
      { action: 'member.timeout', target_user_id: 'u-1', reason: 'флуд' },
      'выдал тайм-аут Боря | — флуд',
    ],
    [
      'an unknown key, shown as it stands',
      { action: 'member.nickname', target_user_id: 'U-2' },
      'member.nickname u-2',
    ],
    ['an entry without target and reason', { action: 'member.timeout.clear' }, 'снял тайм-аут'],
    [
      'a target nobody knows',
      { action: 'member.ban', target_user_id: BANNED_ID },
      'забанил участника abcdef01…',
    ],
  ])('reads %s', async (_name, changes, text) => {
    vi.mocked(api.listAuditLog).mockResolvedValue([entry('a1', changes)]);
    render(<ModerationDialogs />);
    await openAuditLog();
    await waitFor(() => expect(auditTexts()).toHaveLength(1));
    expect(auditTexts()[0]).toBe(`olga ${text} | ${auditTime('2026-03-05T14:07:00')}`);
  });

  it('names a banned former member once the ban list has been loaded, even after it closed', async () => {
    const banEntry = entry('a1', {
      action: 'member.ban',
      target_user_id: BANNED_ID,
      actor_id: 'u-gone-actor-id',
    });
    vi.mocked(api.listAuditLog).mockResolvedValue([banEntry]);
    vi.mocked(api.listBans).mockResolvedValue([gleb]);
    render(<ModerationDialogs />);
    await openAuditLog();
    await waitFor(() => expect(auditTexts()[0]).toContain('u-gone-a… забанил участника abcdef01…'));

    await openBanList();
    fireEvent.click(await screen.findByRole('button', { name: 'Закрыть' }));
    await openAuditLog();
    await waitFor(() => expect(auditTexts()[0]).toContain('забанил участника gleb'));
  });

  it('writes times as local "05.03, 14:07"', () => {
    expect(auditTime('2026-03-05T14:07:00')).toBe('05.03, 14:07');
    expect(auditTime(new Date(2026, 11, 31, 9, 5).toISOString())).toBe('31.12, 09:05');
  });

  it('says so when there are no entries', async () => {
    vi.mocked(api.listAuditLog).mockResolvedValue([]);
    render(<ModerationDialogs />);
    await openAuditLog();
    await screen.findByText('Записей пока нет.');
  });

  it.each([
    ['the service message', new Error('Нет права смотреть журнал'), 'Нет права смотреть журнал'],
    ['the fallback', new Error(''), 'Не удалось загрузить журнал аудита'],
  ])('a failed load stays closed and shows %s', async (_name, failure, shown) => {
    vi.mocked(api.listAuditLog).mockRejectedValue(failure);
    render(<ModerationDialogs />);
    await openAuditLog();
    expect(useErrorBanner.getState().text).toBe(shown);
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});

describe('ban list', () => {
  it('lists bans with name, number and reason, and unbanning takes the row away', async () => {
    vi.mocked(api.listBans).mockResolvedValue([
      gleb,
      { ...gleb, user_id: 'u-9', username: 'ivan', reason: null },
    ]);
    vi.mocked(api.unbanMember).mockResolvedValue();
    render(<ModerationDialogs />);
    await openBanList();
    const dialog = await screen.findByRole('dialog', { name: 'Забаненные участники' });
    const rows = dialog.querySelectorAll('.ban-row');
    expect(rows[0]?.querySelector('b')?.textContent).toBe('gleb#0042');
    expect(rows[0]?.textContent).toContain('спам');
    fireEvent.click(within(rows[0] as HTMLElement).getByRole('button', { name: 'Разбанить' }));
    await within(dialog).findByText('Бан снят');
    expect(api.unbanMember).toHaveBeenCalledWith('t1', 's1', BANNED_ID);
    expect([...dialog.querySelectorAll('.ban-row b')].map((name) => name.textContent)).toEqual(['ivan#0042']);
  });

  it('keeps the row when the unban is refused', async () => {
    vi.mocked(api.listBans).mockResolvedValue([gleb]);
    vi.mocked(api.unbanMember).mockRejectedValue(new Error(''));
    render(<ModerationDialogs />);
    await openBanList();
    fireEvent.click(await screen.findByRole('button', { name: 'Разбанить' }));
    await screen.findByText('Не удалось снять бан');
    expect(document.querySelectorAll('.ban-row')).toHaveLength(1);
  });

  it('says so when nobody is banned, and a failed load stays closed', async () => {
    vi.mocked(api.listBans).mockResolvedValueOnce([]).mockRejectedValueOnce(new Error(''));
    render(<ModerationDialogs />);
    await openBanList();
    await screen.findByText('Забаненных участников нет.');
    useModerationStore.setState({ open: null });
    await openBanList();
    expect(useErrorBanner.getState().text).toBe('Не удалось загрузить список банов');
    expect(useModerationStore.getState().open).toBeNull();
  });
});
