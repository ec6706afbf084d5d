import { describe, expect, it } from 'vitest';
import { inviteBaseWithoutScheme, validServerSlug } from './serverSlug';

describe('validServerSlug', () => {
  it.each([
    [' My-Server ', 'my-server'],
    ['abc', 'abc'],
    ['a_b-9', 'a_b-9'],
    ['x'.repeat(32), 'x'.repeat(32)],
    ['ab', null],
    ['a.b.c', null],
    ['x'.repeat(33), null],
    ['сервер', null],
    ['', null],
  ])('%j → %j', (text, expected) => {
    expect(validServerSlug(text)).toBe(expected);
  });
});

it.each([
  ['https://velmora.example', 'velmora.example/invite/'],
  ['http://127.0.0.1:8787/', '127.0.0.1:8787/invite/'],
])('the invite base of %s without its scheme is %s', (site, expected) => {
  expect(inviteBaseWithoutScheme(site)).toBe(expected);
});
