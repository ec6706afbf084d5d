import {
  ApiError,
  createServerEmoji,
  deleteServerEmoji,
  listServerEmojis,
  uploadImage,
} from '../../core/api';
import type { ServerEmoji } from '../../core/api';
import { errorText } from '../../core/api';

// The emoji manager's calls. Each answers the fresh list, or throws the text to show.

export const ADD_FAILED = 'Не удалось добавить эмодзи';
export const DELETE_FAILED = 'Не удалось удалить';
export const NO_FREE_SLOTS = 'Свободных слотов нет — поднимите уровень топлива.';

/** A refusal about the slot rule: the service answers it with 422 and words it in several ways. */
function isSlotRefusal(error: unknown): boolean {
  if (error instanceof ApiError && error.status === 422) return true;
  return error instanceof Error && /domain|rule|422/i.test(error.message);
}

export function loadServerEmojis(token: string, serverId: string): Promise<ServerEmoji[]> {
  return listServerEmojis(token, serverId).catch(() => []);
}

export async function addServerEmoji(
  token: string,
  serverId: string,
  name: string,
  file: File,
): Promise<ServerEmoji[]> {
  try {
    const url = await uploadImage(token, file);
    await createServerEmoji(token, serverId, name, url);
  } catch (error) {
    throw new Error(isSlotRefusal(error) ? NO_FREE_SLOTS : errorText(error, ADD_FAILED));
  }
  return loadServerEmojis(token, serverId);
}

export async function removeServerEmoji(
  token: string,
  serverId: string,
  emojiId: string,
): Promise<ServerEmoji[]> {
  try {
    await deleteServerEmoji(token, serverId, emojiId);
  } catch (error) {
    throw new Error(errorText(error, DELETE_FAILED));
  }
  return loadServerEmojis(token, serverId);
}

export interface EmojiSlots {
  count: number;
  slots: number;
  /** Only a known level can fill the slots: without it adding stays open and the service decides. */
  full: boolean;
  percent: number;
}

export function emojiSlots(count: number, slotsOfLevel: number | null): EmojiSlots {
  const slots = slotsOfLevel ?? 0;
  return {
    count,
    slots,
    full: slotsOfLevel !== null && count >= slots,
    percent: slots > 0 ? Math.min(100, (count / slots) * 100) : 0,
  };
}
