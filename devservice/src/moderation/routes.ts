import type { FastifyInstance } from 'fastify';
import { applyVoiceRights, endVoicePresence } from '../channels/media.js';
import { voiceRights, voiceRooms } from '../channels/voiceRights.js';
import type { ServiceContext } from '../context.js';
import { fieldsOf } from '../http/body.js';
import { badRequest } from '../http/errors.js';
import { isoAfter } from '../http/ids.js';
import { body, boolean, integer, nullableText, saying } from '../http/schemas.js';
import { requireServerAccess } from '../servers/access.js';
import { Permission } from '../servers/permissions.js';
import { removeMember } from '../servers/store.js';
import { requireActionableTarget, requireLiftableBan, requireTargetOfAction } from './hierarchy.js';
import {
  auditLog,
  type AuditAction,
  banOf,
  bansOfServer,
  liftBan,
  placeBan,
  setTimeoutUntil,
  setVoiceFlag,
  type VoiceFlag,
  writeAudit,
} from './store.js';

const MAX_TIMEOUT_SECONDS = 28 * 24 * 60 * 60;

type TargetParams = { Params: { serverId: string; userId: string } };
type Reason = { reason?: string | null };

const REASON = saying('Причина — не больше 512 символов', nullableText(512));
const schemas = {
  timeout: body(
    {
      timeout_seconds: saying('Тайм-аут — от 0 секунд до 28 дней', integer(0, MAX_TIMEOUT_SECONDS)),
      reason: REASON,
    },
    ['timeout_seconds'],
  ),
  ban: body({ reason: REASON }),
  voiceState: body({ server_muted: boolean, server_deafened: boolean }),
};

const reasonOf = ({ reason }: Reason): string | null => reason?.trim() || null;

export function registerModerationRoutes(app: FastifyInstance, ctx: ServiceContext): void {
  const { db } = ctx;
  // Someone removed from the server, or timed out, leaves its voice rooms too, screen share included.
  const leaveVoice = (serverId: string, userId: string) => {
    void endVoicePresence(ctx.config.liveKit, voiceRooms(db, serverId), userId);
  };

  app.patch<TargetParams & { Body: Reason & { timeout_seconds: number } }>(
    '/servers/:serverId/members/:userId/timeout',
    { schema: { body: schemas.timeout } },
    async (request, reply) => {
      const { actor, target } = requireTargetOfAction(db, request, Permission.MUTE_MEMBERS);
      const seconds = request.body.timeout_seconds;
      const reason = reasonOf(request.body);
      db.transaction(() => {
        setTimeoutUntil(db, actor.server.id, target.userId, seconds === 0 ? null : isoAfter(seconds * 1000));
        writeAudit(db, {
          serverId: actor.server.id,
          actorId: actor.userId,
          action: seconds === 0 ? 'member.timeout.clear' : 'member.timeout',
          targetUserId: target.userId,
          reason,
        });
      })();
      if (seconds > 0) leaveVoice(actor.server.id, target.userId);
      return reply.code(204).send();
    },
  );

  app.delete<TargetParams>('/servers/:serverId/members/:userId', async (request, reply) => {
    const { actor, target } = requireTargetOfAction(db, request, Permission.KICK_MEMBERS);
    db.transaction(() => {
      removeMember(db, actor.server.id, target.userId);
      writeAudit(db, {
        serverId: actor.server.id,
        actorId: actor.userId,
        action: 'member.kick',
        targetUserId: target.userId,
        reason: null,
      });
    })();
    leaveVoice(actor.server.id, target.userId);
    return reply.code(204).send();
  });

  app.put<TargetParams & { Body: Reason | null }>(
    '/servers/:serverId/bans/:userId',
    { schema: { body: schemas.ban } },
    async (request, reply) => {
      const actor = requireServerAccess(db, request, Permission.BAN_MEMBERS);
      const targetUserId = request.params.userId;
      requireActionableTarget(db, actor, targetUserId);
      const reason = reasonOf(fieldsOf(request.body));
      db.transaction(() => {
        removeMember(db, actor.server.id, targetUserId);
        placeBan(db, { server_id: actor.server.id, user_id: targetUserId, reason, placed_by: actor.userId });
        writeAudit(db, {
          serverId: actor.server.id,
          actorId: actor.userId,
          action: 'member.ban',
          targetUserId,
          reason,
        });
      })();
      leaveVoice(actor.server.id, targetUserId);
      return reply.code(204).send();
    },
  );

  app.delete<TargetParams>('/servers/:serverId/bans/:userId', async (request, reply) => {
    const actor = requireServerAccess(db, request, Permission.BAN_MEMBERS);
    requireActionableTarget(db, actor, request.params.userId);
    const ban = banOf(db, actor.server.id, request.params.userId);
    if (ban === undefined) throw badRequest('Этот пользователь не забанен');
    requireLiftableBan(db, actor, ban);
    db.transaction(() => {
      liftBan(db, actor.server.id, ban.user_id);
      writeAudit(db, {
        serverId: actor.server.id,
        actorId: actor.userId,
        action: 'member.unban',
        targetUserId: ban.user_id,
        reason: null,
      });
    })();
    return reply.code(204).send();
  });

  app.get<{ Params: { serverId: string } }>('/servers/:serverId/bans', async (request) => {
    const actor = requireServerAccess(db, request, Permission.BAN_MEMBERS);
    return bansOfServer(db, actor.server.id);
  });

  app.get<{ Params: { serverId: string } }>('/servers/:serverId/audit-log', async (request) => {
    const actor = requireServerAccess(db, request, Permission.VIEW_AUDIT_LOG);
    return auditLog(db, actor.server.id);
  });

  app.patch<TargetParams & { Body: { server_muted?: boolean; server_deafened?: boolean } | null }>(
    '/servers/:serverId/members/:userId/voice-state',
    { schema: { body: schemas.voiceState } },
    async (request, reply) => {
      const { actor, target } = requireTargetOfAction(db, request, Permission.MUTE_MEMBERS);
      const body = fieldsOf(request.body);
      const changes: [flag: VoiceFlag, on: boolean, onAction: AuditAction, offAction: AuditAction][] = [];
      if (body.server_muted !== undefined) {
        changes.push(['server_muted', body.server_muted, 'member.mute', 'member.unmute']);
      }
      if (body.server_deafened !== undefined) {
        changes.push(['server_deafened', body.server_deafened, 'member.deafen', 'member.undeafen']);
      }
      for (const [flag, on, onAction, offAction] of changes) {
        setVoiceFlag(db, actor.server.id, target.userId, flag, on);
        writeAudit(db, {
          serverId: actor.server.id,
          actorId: actor.userId,
          action: on ? onAction : offAction,
          targetUserId: target.userId,
          reason: null,
        });
      }
      if (changes.length > 0) {
        const rooms = voiceRooms(db, actor.server.id);
        void applyVoiceRights(ctx.config.liveKit, rooms, target.userId, voiceRights(db, target));
      }
      return reply.code(204).send();
    },
  );
}
