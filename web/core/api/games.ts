// The games lookup is a best-effort decoration: any failure simply leaves the game without a cover,
// so it stays outside the request function and its error messages.
import type { GameInfo } from './records';
import { apiUrl } from './request';

export async function lookupGame(name: string): Promise<GameInfo | null> {
  try {
    const response = await fetch(apiUrl(`/games/lookup?name=${encodeURIComponent(name)}`));
    if (!response.ok) return null;
    const answer: unknown = await response.json();
    return isGameInfo(answer) ? answer : null;
  } catch {
    return null;
  }
}

function isGameInfo(value: unknown): value is GameInfo {
  return typeof value === 'object' && value !== null && 'name' in value && typeof value.name === 'string';
}
