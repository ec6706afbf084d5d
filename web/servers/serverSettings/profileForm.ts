import type { Server, ServerFuel, ServerUpdate } from '../../core/api';
import { SERVER_SLUG_RULE_TEXT, validServerSlug } from './serverSlug';

// The server profile dialog's fields and the rules that turn them into an update.

export const NAME_MAX_LENGTH = 64;
export const SLUG_MAX_LENGTH = 32;
export const DESCRIPTION_MAX_LENGTH = 50;
export const TAG_MAX_LENGTH = 6;
export const CATEGORY_MAX_LENGTH = 48;

export const ANIMATED_ICON_LEVEL = 3;
export const TAG_LEVEL = 4;
export const TAG_ICON_LEVEL = 5;

export interface ServerProfileForm {
  name: string;
  slug: string;
  description: string;
  iconUrl: string;
  bannerUrl: string;
  tag: string;
  tagIconUrl: string;
  discoverable: boolean;
  category: string;
}

export function initialProfileForm(server: Server): ServerProfileForm {
  return {
    name: server.name,
    slug: server.slug ?? '',
    description: server.description ?? '',
    iconUrl: server.icon_url ?? '',
    bannerUrl: server.banner_url ?? '',
    tag: server.tag ?? '',
    tagIconUrl: server.tag_icon_url ?? '',
    discoverable: server.discoverable,
    category: server.category ?? '',
  };
}

export function canSaveProfile(form: ServerProfileForm): boolean {
  return form.name.trim() !== '';
}

/** The whole update to send, or the ID rule text when the ID breaks it and nothing may be sent. */
export function profileUpdate(form: ServerProfileForm): { update: ServerUpdate } | { error: string } {
  const slug = validServerSlug(form.slug);
  if (slug === null) return { error: SERVER_SLUG_RULE_TEXT };
  return {
    update: {
      name: form.name.trim(),
      slug,
      description: form.description.trim(),
      icon_url: form.iconUrl.trim(),
      banner_url: form.bannerUrl.trim(),
      category: form.category.trim(),
      tag_icon_url: form.tagIconUrl.trim(),
      discoverable: form.discoverable,
      tag: form.tag.trim().toUpperCase(),
    },
  };
}

export function iconHint(fuel: ServerFuel | null): string {
  if (fuel?.animated_icon_unlocked) return 'Можно загрузить анимированный GIF — уровень позволяет.';
  const now = fuel ? ` (сейчас ${fuel.level})` : '';
  return `Анимированный (GIF) значок открывается с ${ANIMATED_ICON_LEVEL} уровня топлива${now}.`;
}

const TAG_HINT =
  '2–6 символов, уникален на всю платформу: занятый тег занять нельзя. Участники смогут носить его в профиле, а другие — перейти по нему на сервер.';

/** What the dialog shows for the tag: nothing until the level is known, then the field or the lock text. */
export type TagSection =
  { kind: 'hidden' } | { kind: 'locked'; text: string } | { kind: 'field'; hint: string };

export function tagSection(fuel: ServerFuel | null, server: Server): TagSection {
  if (!fuel) return { kind: 'hidden' };
  if (fuel.tag_unlocked) return { kind: 'field', hint: TAG_HINT };
  if (server.tag) {
    const levelNote = `Уровень сейчас ${fuel.level}, для нового тега нужен ${TAG_LEVEL} — существующий можно изменить или убрать.`;
    return { kind: 'field', hint: `${TAG_HINT} ${levelNote}` };
  }
  return {
    kind: 'locked',
    text: `Тег сервера открывается с ${TAG_LEVEL} уровня топлива (сейчас ${fuel.level}). Тег — короткая метка, которую участники носят в профиле.`,
  };
}

/** The tag icon picker needs a tag in the field and the level, unless the server already has an icon. */
export type TagIconSection = { kind: 'none' } | { kind: 'locked'; text: string } | { kind: 'picker' };

export function tagIconSection(fuel: ServerFuel, server: Server, form: ServerProfileForm): TagIconSection {
  const allowed = fuel.tag_icon_unlocked || Boolean(server.tag_icon_url);
  if (!allowed) {
    return {
      kind: 'locked',
      text: `Значок к тегу открывается с ${TAG_ICON_LEVEL} уровня топлива (сейчас ${fuel.level}).`,
    };
  }
  return form.tag.trim() !== '' ? { kind: 'picker' } : { kind: 'none' };
}
