// The second client's side of the soak: messages and what follows them, over the service's REST API.
import { callService, type Person } from '../../support/people.js';
import { EMOJI_NAME, type World } from './world.js';

/** The newest messages of each channel the writer may react to, edit or delete. */
const RECENT_KEPT = 30;
const PRESENCE = ['online', 'idle', 'dnd'] as const;

export class Traffic {
  private readonly recent = new Map<string, string[]>();
  private sent = 0;

  constructor(private readonly world: World) {}

  private get writer(): Person {
    return this.world.writer;
  }

  private content(channelId: string): string {
    const index = this.sent;
    const parts = [`сообщение ${index}`];
    if (index % 5 === 0) parts.push(`<@${this.world.reader.userId}>`);
    if (index % 7 === 0 && this.world.customEmoji && this.inFirstServer(channelId))
      parts.push(`:${EMOJI_NAME}:`);
    if (index % 9 === 0) parts.push('**жирный** и `код` https://example.ru/страница');
    return parts.join(' ');
  }

  private inFirstServer(channelId: string): boolean {
    return this.world.servers[0]!.textChannels.some((channel) => channel.id === channelId);
  }

  /** Posts the next message, with an image every eleventh; answers its id. */
  async message(channelId: string): Promise<string> {
    const attachments =
      this.sent % 11 === 0
        ? [
            {
              file_name: 'кот.png',
              content_type: 'image/png',
              size_bytes: 68,
              storage_url: this.world.imageUrl,
            },
          ]
        : [];
    const content = this.content(channelId);
    this.sent += 1;
    const { id } = await callService<{ id: string }>(`/channels/${channelId}/messages`, {
      token: this.writer.token,
      body: { content, client_nonce: crypto.randomUUID(), attachments },
    });
    const kept = [...(this.recent.get(channelId) ?? []), id].slice(-RECENT_KEPT);
    this.recent.set(channelId, kept);
    return id;
  }

  private newest(channelId: string): string | undefined {
    return this.recent.get(channelId)?.at(-1);
  }

  async typing(channelId: string): Promise<void> {
    await callService(`/channels/${channelId}/typing`, { token: this.writer.token, body: {} });
  }

  async presence(step: number): Promise<void> {
    const status = PRESENCE[step % PRESENCE.length];
    await callService('/users/@me/presence', { token: this.writer.token, body: { status } });
  }

  async react(channelId: string): Promise<void> {
    const id = this.newest(channelId);
    if (!id) return;
    const emoji = encodeURIComponent(['👍', '🔥', '😂'][this.sent % 3]!);
    await callService(`/channels/${channelId}/messages/${id}/reactions/${emoji}`, {
      method: 'PUT',
      token: this.writer.token,
    });
  }

  async edit(channelId: string): Promise<void> {
    const id = this.newest(channelId);
    if (!id) return;
    await callService(`/messages/${id}`, {
      method: 'PATCH',
      token: this.writer.token,
      body: { content: `исправлено ${this.sent}` },
    });
  }

  async remove(channelId: string): Promise<void> {
    const kept = this.recent.get(channelId);
    const id = kept?.pop();
    if (!id) return;
    await callService(`/messages/${id}`, { method: 'DELETE', token: this.writer.token });
  }
}
