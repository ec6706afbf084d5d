import { sameId } from '../../core/ids';

/** The item first, in place of an entry with its id. */
export function putFirst<T extends { id: string }>(list: readonly T[], item: T): T[] {
  return [item, ...list.filter((entry) => !sameId(entry.id, item.id))];
}
