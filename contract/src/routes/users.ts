import { Type } from 'typebox';
import { body, IMAGE_URL, nullableText, oneOf, optionalBody, pathValues, saying, text } from '../bounds.js';
import { ListOf, MentionCount, PRESENCE_STATUSES, User } from '../records.js';
import { USERNAME } from './auth.js';
import { noContent, route } from './route.js';

export const DISCRIMINATOR_RULE = 'Тег должен состоять только из цифр (от 1 до 32)';

/** The profile fields the signed-in user may change; only the changed ones are sent. */
export const ProfileChanges = optionalBody({
  username: USERNAME,
  discriminator: saying(DISCRIMINATOR_RULE, text(32)),
  bio: saying('«О себе» — не больше 190 символов', nullableText(190)),
  avatar_url: IMAGE_URL,
  banner_url: IMAGE_URL,
  avatar_frame_url: IMAGE_URL,
  profile_background_url: IMAGE_URL,
  profile_frame_url: IMAGE_URL,
});

export const PresenceChange = optionalBody({
  activity_name: nullableText(1024),
  streaming: Type.Boolean(),
  status: Type.Union([Type.Null(), oneOf(PRESENCE_STATUSES)]),
});

export const userRoutes = {
  me: route({ method: 'GET', url: '/users/@me', response: { 200: User } }),
  updateMe: route({ method: 'PATCH', url: '/users/@me', body: ProfileChanges, response: { 200: User } }),
  userProfile: route({
    method: 'GET',
    url: '/users/:userId',
    params: pathValues('userId'),
    response: { 200: User },
  }),
  mentionCounts: route({
    method: 'GET',
    url: '/users/@me/mentions',
    response: { 200: ListOf(MentionCount) },
  }),
  updatePresence: route({
    method: 'POST',
    url: '/users/@me/presence',
    body: PresenceChange,
    response: noContent,
  }),
  wearServerTag: route({
    method: 'PUT',
    url: '/users/@me/server-tag',
    body: body({ server_id: nullableText(128) }, ['server_id']),
    response: noContent,
  }),
};
