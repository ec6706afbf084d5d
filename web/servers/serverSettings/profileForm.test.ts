import { describe, expect, it } from 'vitest';
import { fuelRecord, serverRecord } from '../testing/fixtures';
import { iconHint, initialProfileForm, profileUpdate, tagIconSection, tagSection } from './profileForm';

describe('profileUpdate', () => {
  const server = serverRecord('s1', { name: 'Старое', icon_url: null });

  it('sends every field trimmed, the ID lower-cased and the tag upper-cased', () => {
    const form = {
      ...initialProfileForm(server),
      name: '  Новое  ',
      slug: ' My-Server ',
      description: ' Описание ',
      tag: ' abc ',
      category: ' Игры ',
      discoverable: true,
    };
    expect(profileUpdate(form)).toEqual({
      update: {
        name: 'Новое',
        slug: 'my-server',
        description: 'Описание',
        icon_url: '',
        banner_url: '',
        category: 'Игры',
        tag_icon_url: '',
        discoverable: true,
        tag: 'ABC',
      },
    });
  });

  it.each(['ab', 'a.b.c', ''])('refuses the ID %j with the rule text', (slug) => {
    expect(profileUpdate({ ...initialProfileForm(server), slug })).toEqual({
      error: 'ID сервера: 3–32 символа, латинские буквы, цифры, дефис или подчёркивание',
    });
  });
});

describe('level-gated hints', () => {
  it.each([
    [null, 'Анимированный (GIF) значок открывается с 3 уровня топлива.'],
    [fuelRecord(1), 'Анимированный (GIF) значок открывается с 3 уровня топлива (сейчас 1).'],
    [
      fuelRecord(3, { animated_icon_unlocked: true }),
      'Можно загрузить анимированный GIF — уровень позволяет.',
    ],
  ])('icon hint for %j', (level, text) => {
    expect(iconHint(level)).toBe(text);
  });

  const tagHint =
    '2–6 символов, уникален на всю платформу: занятый тег занять нельзя. Участники смогут носить его в профиле, а другие — перейти по нему на сервер.';

  it.each([
    ['level unknown', null, '', { kind: 'hidden' }],
    [
      'locked without a tag',
      fuelRecord(2),
      '',
      {
        kind: 'locked',
        text: 'Тег сервера открывается с 4 уровня топлива (сейчас 2). Тег — короткая метка, которую участники носят в профиле.',
      },
    ],
    [
      'locked but the server has a tag',
      fuelRecord(2),
      'OLD',
      {
        kind: 'field',
        hint: `${tagHint} Уровень сейчас 2, для нового тега нужен 4 — существующий можно изменить или убрать.`,
      },
    ],
    ['unlocked', fuelRecord(4, { tag_unlocked: true }), '', { kind: 'field', hint: tagHint }],
  ] as const)('tag section: %s', (_case, level, tag, expected) => {
    expect(tagSection(level, serverRecord('s1', { tag }))).toEqual(expected);
  });

  it.each([
    ['locked', fuelRecord(4), '', 'TAG', 'locked'],
    ['unlocked with a tag typed', fuelRecord(5, { tag_icon_unlocked: true }), '', 'TAG', 'picker'],
    ['unlocked with no tag typed', fuelRecord(5, { tag_icon_unlocked: true }), '', '  ', 'none'],
    ['locked but the server already has an icon', fuelRecord(1), 'http://x/i.png', 'TAG', 'picker'],
  ])('tag icon section: %s', (_case, level, iconUrl, tag, kind) => {
    const server = serverRecord('s1', { tag_icon_url: iconUrl });
    expect(tagIconSection(level, server, { ...initialProfileForm(server), tag }).kind).toBe(kind);
  });
});
