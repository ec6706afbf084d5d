import { describe, expect, it } from 'vitest';
import { isMention, type MentionTarget } from './mentions';

const me: MentionTarget = {
  userId: 'U-Me',
  username: 'Anna',
  ownRoleIds: ['R-Mods'],
  suppressMassMentions: true,
};

describe('is mention', () => {
  it.each([
    ['the user token in another case', 'hi <@u-me>', me, true],
    ['another user token', 'hi <@u-other>', me, false],
    ['"@username" in any case', 'ping @ANNA please', me, true],
    ['the token of a role the user holds', 'calling <@&r-mods>', me, true],
    ['the token of a role the user lacks', 'calling <@&r-admins>', me, false],
    ['"@everyone" in capitals while suppressed', '@EVERYONE look', me, false],
    [
      '"@everyone" in capitals while not suppressed',
      '@EVERYONE look',
      { ...me, suppressMassMentions: false },
      true,
    ],
    ['"@here" while not suppressed', 'anyone @here?', { ...me, suppressMassMentions: false }, true],
    ['plain text', 'nothing for anna', me, false],
    ['a user token without a signed-in user', '<@u-me>', { ...me, userId: null, username: null }, false],
  ])('%s', (_case, content, target, expected) => {
    expect(isMention(content, target)).toBe(expected);
  });
});
