import { fireEvent, render, screen } from '@testing-library/react';
import { beforeEach, expect, it, vi } from 'vitest';
import { userProfile } from '../../core/api/ApiClient';
import { useOpenProfileStore } from '../../core/userProfile/userProfileStore';
import { useOwnPresenceStore } from '../../core/presence/presenceStore';
import { usePresenceStore } from '../../core/presence/userPresenceStore';
import { useClientStore } from '../../core/store/ClientStore';
import { useServerStore } from '../serverStore';
import {
  memberRecord,
  resetServerStores,
  serverRecord,
  signedInWithServer,
  userRecord,
} from '../testing/fixtures';
import { MemberList } from './MemberList';

vi.mock('../../core/api/ApiClient', () => ({ userProfile: vi.fn() }));

beforeEach(() => {
  vi.clearAllMocks();
  resetServerStores();
  usePresenceStore.setState({ presence: {}, activities: {} });
  signedInWithServer('anna');
});

const rowOf = (name: string) => screen.getByText(name).closest<HTMLElement>('.member-row')!;
const dotOf = (name: string) => rowOf(name).querySelector('.status-dot')?.className;

it('says when the server has no members', () => {
  render(<MemberList />);
  expect(screen.getByText('Участников нет')).toBeTruthy();
});

it('shows own status, last known statuses, nameplates and a tag chip that opens its server', () => {
  useClientStore.setState({
    presenceStatus: 'dnd',
    servers: [serverRecord('s1'), serverRecord('s2')],
  });
  usePresenceStore.setState({ presence: { boris: 'idle', anna: 'online' } });
  const boris = {
    ...memberRecord('boris'),
    profile_background_url: '/plate.png',
    server_tag: 'ЛИГА',
    server_tag_id: 's2',
  };
  useServerStore.setState({ members: [memberRecord('anna'), boris, memberRecord('vera')] });
  render(<MemberList />);
  expect(screen.getByText('Участники — 3')).toBeTruthy();
  expect([dotOf('anna'), dotOf('boris'), dotOf('vera')]).toEqual([
    'status-dot is-dnd',
    'status-dot is-idle',
    'status-dot is-offline',
  ]);
  expect(rowOf('boris').className).toBe('member-row has-nameplate');
  expect(screen.getByText('boris').title).toBe('boris#0001');
  fireEvent.click(screen.getByRole('button', { name: /ЛИГА/ }));
  expect(useClientStore.getState().activeServerId).toBe('s2');
});

it('shows the own game and share as this client knows them, and others as the gateway reported', () => {
  usePresenceStore.setState({
    activities: {
      anna: { activityName: 'Старая игра', streaming: false, status: 'online' },
      boris: { activityName: 'Rust', streaming: false, status: 'online' },
    },
  });
  useOwnPresenceStore.setState({ detectedGame: { name: 'Dota 2', coverUrl: null }, streaming: false });
  useServerStore.setState({ members: [memberRecord('anna'), memberRecord('boris')] });
  const { rerender } = render(<MemberList />);
  const secondLine = (name: string) => rowOf(name).querySelector('.member-second-line span');
  expect([secondLine('anna')?.textContent, secondLine('anna')?.getAttribute('title')]).toEqual([
    'Dota 2',
    'Играет Dota 2',
  ]);
  expect(secondLine('boris')?.textContent).toBe('Rust');
  useOwnPresenceStore.setState({ streaming: true });
  rerender(<MemberList />);
  expect(secondLine('anna')?.textContent).toBe('Трансляция');
  useOwnPresenceStore.setState({ detectedGame: null, streaming: false });
});

it('opens the profile of a clicked member, but not when the click was on the tag chip', async () => {
  vi.mocked(userProfile).mockResolvedValue(userRecord('boris'));
  useClientStore.setState({ servers: [serverRecord('s1'), serverRecord('s2')] });
  useServerStore.setState({
    members: [{ ...memberRecord('boris'), server_tag: 'ЛИГА', server_tag_id: 's2' }],
  });
  render(<MemberList />);
  fireEvent.click(screen.getByRole('button', { name: /ЛИГА/ }));
  expect(userProfile).not.toHaveBeenCalled();
  fireEvent.click(rowOf('boris'));
  await vi.waitFor(() => expect(useOpenProfileStore.getState().profile?.id).toBe('boris'));
  expect(userProfile).toHaveBeenCalledWith('boris');
});
