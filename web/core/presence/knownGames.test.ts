import { describe, expect, it } from 'vitest';
import { pickRunningGame, sameGameName } from './knownGames';

const running = (name: string, start_time: number) => ({ name, start_time });

describe('picking the running game', () => {
  it.each([
    ['nothing runs', [], null],
    ['only unknown programs', [running('bash', 5), running('steam.exe', 9)], null],
    ['a known game among others', [running('bash', 9), running('dota2.exe', 1)], 'Dota 2'],
    [
      'two games: the later started',
      [running('cs2.exe', 300), running('factorio.exe', 200)],
      'Counter-Strike 2',
    ],
    [
      'two games, later listed second',
      [running('factorio.exe', 200), running('cs2.exe', 300)],
      'Counter-Strike 2',
    ],
    ['equal start times: the first listed', [running('wot.exe', 7), running('hl2.exe', 7)], 'World of Tanks'],
    ['an executable with spaces', [running('league of legends.exe', 1)], 'League of Legends'],
    // The host lower-cases names; an unexpected capital is not a table name.
    ['not lower-cased by the host', [running('CS2.exe', 1)], null],
    ['a name inherited from objects', [running('constructor', 1), running('__proto__', 2)], null],
  ])('%s', (_case, processes, game) => {
    expect(pickRunningGame(processes)).toBe(game);
  });
});

describe('matching the looked-up name', () => {
  it.each([
    ['Counter-Strike 2', 'Counter-Strike 2', true],
    ['Counter-Strike 2', '  counter strike 2 ', true],
    ['PUBG: BATTLEGROUNDS', 'pubg battlegrounds', true],
    ["Baldur's Gate 3", 'Baldurs Gate 3', true],
    ['Dota 2', 'Dota 2: Reborn', true],
    ['World of Tanks', 'Мир танков World of Tanks', true],
    ['Танки', 'ТАНКИ!', true],
    ['Ёлка', 'ёлка', true],
    ['Dota 2', 'Counter-Strike 2', false],
    ['Rust', '', false],
    ['Rust', '!!!', false],
  ])('%s and %s: %s', (display, answered, same) => {
    expect(sameGameName(display, answered)).toBe(same);
  });
});
