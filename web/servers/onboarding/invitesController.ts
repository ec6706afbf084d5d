import { createChannel, createInvite, createServer, joinInvite } from '../../core/api';
import { showError } from '../../core/notices';
import { useClientStore } from '../../core/store';
import { addServer, openServer } from '../serversController';
import { inviteLink, readInviteCode } from './inviteLinks';
import { INVITE_BASE, SHORT_INVITE_HOST } from './inviteSettings';
import { useOnboardingStore } from './onboardingStore';
import { SERVER_TEMPLATES, type TemplateId } from './templates';
import { requireAccessToken } from '../../core/auth';

/** Reads the code from a link or a bare code, joins, and opens the server. */
export async function joinByInvite(text: string): Promise<void> {
  showError(null);
  const code = readInviteCode(text, SHORT_INVITE_HOST);
  if (code === '') throw new Error('Введите код или ссылку приглашения');
  const server = await joinInvite(requireAccessToken(), code);
  addServer(server);
  openServer(server.id);
}

async function addTemplateChannels(token: string, serverId: string, templateId: TemplateId): Promise<void> {
  const template = SERVER_TEMPLATES.find((candidate) => candidate.id === templateId);
  // One after another: the service orders channels as they arrive.
  for (const channel of template?.channels ?? []) {
    await createChannel(token, serverId, channel.name, channel.channel_type);
  }
}

/**
 * The server, the template's channels, then an invite to share. The server is opened only once
 * its channels exist, so the switch lists them all; if a later step fails the server is opened
 * anyway, since it exists on the service and must not vanish from the rail until a reload.
 */
export async function createServerFromTemplate(name: string, templateId: TemplateId): Promise<void> {
  showError(null);
  const token = requireAccessToken();
  const server = await createServer(token, name.trim());
  try {
    await addTemplateChannels(token, server.id, templateId);
    const invite = await createInvite(token, server.id);
    useOnboardingStore.getState().setInviteDialog({
      kind: 'created',
      serverName: server.name,
      link: inviteLink(INVITE_BASE, server.slug, invite.code),
    });
  } finally {
    addServer(server);
    openServer(server.id);
  }
}

/** The header's invite button: a fresh link, copied at once and shown in a dialog. */
export async function inviteToActiveServer(): Promise<void> {
  const { servers, activeServerId } = useClientStore.getState();
  const server = servers.find((candidate) => candidate.id === activeServerId);
  if (!server) return;
  const invite = await createInvite(requireAccessToken(), server.id);
  const link = inviteLink(INVITE_BASE, server.slug, invite.code);
  await copyText(link);
  useOnboardingStore.getState().setInviteDialog({ kind: 'invite', link });
}

/** A refused or missing clipboard is not worth a message: the link is on screen to copy by hand. */
export async function copyText(text: string): Promise<void> {
  try {
    await navigator.clipboard?.writeText(text);
  } catch {
    // Left to the user's own copy.
  }
}
