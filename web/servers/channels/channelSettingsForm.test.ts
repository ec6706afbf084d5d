import { describe, expect, it } from 'vitest';
import type { Channel } from '../../core/api/records';
import { channelRecord } from '../testing/fixtures';
import {
  readUserLimit,
  settingsChanges,
  settingsForm,
  withRulesPicture,
  type ChannelSettingsForm,
} from './channelSettingsForm';

const text = channelRecord('c1', 's1', { name: 'общий', topic: 'о разном', allowed_role_ids: ['r2', 'r1'] });
const voice = channelRecord('v1', 's1', { name: 'Голос', channel_type: 'voice', user_limit: 10 });
const welcome = channelRecord('w1', 's1', { name: 'привет', channel_type: 'welcome', welcome_enabled: true });
const category = channelRecord('k1', 's1', { name: 'Разное', channel_type: 'category' });

function changesFor(channel: Channel, edit: Partial<ChannelSettingsForm>) {
  return settingsChanges(channel, { ...settingsForm(channel), ...edit });
}

describe('settingsChanges', () => {
  it.each<[string, Channel, Partial<ChannelSettingsForm>, object]>([
    ['nothing changed', text, {}, {}],
    ['roles ticked in another order', text, { roleIds: ['r1', 'r2'] }, {}],
    ['name with spaces around it', text, { name: '  новости ' }, { name: 'новости' }],
    ['topic cleared', text, { topic: '   ' }, { topic: null }],
    ['private box switched off', text, { isPrivate: false }, { allowed_role_ids: [] }],
    ['every role unticked', text, { roleIds: [] }, { allowed_role_ids: [] }],
    ['roles sorted', text, { roleIds: ['r3', 'r1', 'r2'] }, { allowed_role_ids: ['r1', 'r2', 'r3'] }],
    [
      'slow mode and adult mark',
      text,
      { slowmodeSeconds: 60, isNsfw: true },
      { slowmode_seconds: 60, is_nsfw: true },
    ],
    ['voice limit above the maximum', voice, { userLimit: '1500' }, { user_limit: 999 }],
    ['voice limit emptied', voice, { userLimit: '' }, { user_limit: 99 }],
    ['voice limit zero', voice, { userLimit: '0' }, { user_limit: 99 }],
    ['voice limit negative', voice, { userLimit: '-3' }, { user_limit: 1 }],
    [
      'welcome: cover and flag only',
      welcome,
      { coverUrl: ' /c.png ', welcomeEnabled: false, isNsfw: true, slowmodeSeconds: 5 },
      { cover_url: '/c.png', welcome_enabled: false },
    ],
    [
      'category: no topic, slow mode or adult mark',
      category,
      { topic: 'x', isNsfw: true, isPrivate: true, roleIds: ['r1'] },
      { allowed_role_ids: ['r1'] },
    ],
  ])('%s', (_name, channel, edit, expected) => {
    expect(changesFor(channel, edit)).toEqual(expected);
  });

  it('reads a voice channel without a limit as 99, so 99 is no change', () => {
    const unlimited = { ...voice, user_limit: null };
    expect(settingsForm(unlimited).userLimit).toBe('99');
    expect(changesFor(unlimited, { userLimit: '' })).toEqual({});
  });
});

describe('readUserLimit', () => {
  it.each([
    ['', 99],
    ['0', 99],
    ['abc', 99],
    ['1', 1],
    ['999', 999],
    ['1500', 999],
    ['12.7', 12],
  ])('"%s" reads as %i', (entry, expected) => {
    expect(readUserLimit(entry)).toBe(expected);
  });
});

describe('withRulesPicture', () => {
  it.each([
    ['', '![](u)\n'],
    ['Правила', 'Правила\n\n![](u)\n'],
    ['Правила\n', 'Правила\n![](u)\n'],
  ])('appends to %j', (rules, expected) => {
    expect(withRulesPicture(rules, 'u')).toBe(expected);
  });
});
