import { Type } from 'typebox';
import { body, integer, nullableText, optionalBody, pathValues, saying, text } from '../bounds.js';
import { ALL_PERMISSIONS } from '../permissions.js';
import { AuditEntry, Ban, ListOf, Role } from '../records.js';
import { noContent, route } from './route.js';

const MAX_TIMEOUT_SECONDS = 28 * 24 * 60 * 60;
const REASON = saying('Причина — не больше 512 символов', nullableText(512));
const SERVER = pathValues('serverId');
const TARGET = pathValues('serverId', 'userId');
const ROLE = pathValues('serverId', 'roleId');
const MEMBER_ROLE = pathValues('serverId', 'userId', 'roleId');
const ROLE_NAME = saying('Название роли — от 1 до 64 символов', text(64));
const ROLE_COLOR = saying('Цвет роли должен быть в формате #RRGGBB', nullableText(7));

export const RoleChanges = optionalBody({
  name: ROLE_NAME,
  color: ROLE_COLOR,
  // Within 31 bits, so bit checks see the whole number rather than its low 32 bits.
  permissions: integer(0, ALL_PERMISSIONS),
  position: saying('Позиция роли должна быть больше 0', integer(1, Number.MAX_SAFE_INTEGER)),
});

export const moderationRoutes = {
  listRoles: route({
    method: 'GET',
    url: '/servers/:serverId/roles',
    params: SERVER,
    response: { 200: ListOf(Role) },
  }),
  createRole: route({
    method: 'POST',
    url: '/servers/:serverId/roles',
    params: SERVER,
    body: body({ name: ROLE_NAME, color: ROLE_COLOR }, ['name']),
    response: { 200: Role },
  }),
  updateRole: route({
    method: 'PATCH',
    url: '/servers/:serverId/roles/:roleId',
    params: ROLE,
    body: RoleChanges,
    response: { 200: Role },
  }),
  deleteRole: route({
    method: 'DELETE',
    url: '/servers/:serverId/roles/:roleId',
    params: ROLE,
    response: noContent,
  }),
  assignMemberRole: route({
    method: 'PUT',
    url: '/servers/:serverId/members/:userId/roles/:roleId',
    params: MEMBER_ROLE,
    response: noContent,
  }),
  removeMemberRole: route({
    method: 'DELETE',
    url: '/servers/:serverId/members/:userId/roles/:roleId',
    params: MEMBER_ROLE,
    response: noContent,
  }),
  kickMember: route({
    method: 'DELETE',
    url: '/servers/:serverId/members/:userId',
    params: TARGET,
    response: noContent,
  }),
  banMember: route({
    method: 'PUT',
    url: '/servers/:serverId/bans/:userId',
    params: TARGET,
    body: optionalBody({ reason: REASON }),
    response: noContent,
  }),
  unbanMember: route({
    method: 'DELETE',
    url: '/servers/:serverId/bans/:userId',
    params: TARGET,
    response: noContent,
  }),
  timeoutMember: route({
    method: 'PATCH',
    url: '/servers/:serverId/members/:userId/timeout',
    params: TARGET,
    body: body(
      {
        timeout_seconds: saying('Тайм-аут — от 0 секунд до 28 дней', integer(0, MAX_TIMEOUT_SECONDS)),
        reason: REASON,
      },
      ['timeout_seconds'],
    ),
    response: noContent,
  }),
  listBans: route({
    method: 'GET',
    url: '/servers/:serverId/bans',
    params: SERVER,
    response: { 200: ListOf(Ban) },
  }),
  listAuditLog: route({
    method: 'GET',
    url: '/servers/:serverId/audit-log',
    params: SERVER,
    response: { 200: ListOf(AuditEntry) },
  }),
  updateMemberVoiceState: route({
    method: 'PATCH',
    url: '/servers/:serverId/members/:userId/voice-state',
    params: TARGET,
    body: optionalBody({ server_muted: Type.Boolean(), server_deafened: Type.Boolean() }),
    response: noContent,
  }),
};
