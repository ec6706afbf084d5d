import { describe, expect, it } from 'vitest';
import { deepLinkInvite, inviteLink, readInviteCode } from './inviteLinks';

const BASE = 'https://velmora.test/invite/';

describe('inviteLink', () => {
  it.each([
    ['', `${BASE}abc123`],
    ['myserver', `${BASE}myserver/abc123`],
  ])('slug "%s" gives %s', (slug, expected) => {
    expect(inviteLink(BASE, slug, 'abc123')).toBe(expected);
  });
});

describe('readInviteCode', () => {
  it.each([
    'https://velmora.test/invite/myserver/abc123',
    'https://velmora.test/invite/abc123/?utm=chat#top',
    '  https://velmora.test/INVITE/abc123///  ',
    'https://vlm.test/abc123',
    'vlm.test/abc123/',
    'abc123',
    '#abc123',
  ])('reads abc123 from %j', (text) => {
    expect(readInviteCode(text, 'vlm.test')).toBe('abc123');
  });

  it('keeps the text when it is no link it knows', () => {
    expect(readInviteCode('https://elsewhere.test/abc123', 'vlm.test')).toBe('https://elsewhere.test/abc123');
  });
});

describe('deepLinkInvite', () => {
  it.each([
    ['velmora://invite/abc123', 'abc123'],
    ['VELMORA://Invite/abc123?from=site', 'abc123'],
    ['velmora://invite/%D0%BA%D0%BE%D0%B4/', 'код'],
    ['velmora://invite/50%', '50%'],
    ['velmora://settings', null],
    ['velmora://invite/', null],
  ])('%s gives %j', (url, expected) => {
    expect(deepLinkInvite(url)).toBe(expected);
  });
});
