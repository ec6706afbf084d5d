import { describe, expect, it } from 'vitest';
import {
  type ServerFolder,
  disbandFolder,
  foldersToOffer,
  moveToFolder,
  nextFolderColor,
  putInNewFolder,
  railEntries,
  removeFromFolders,
  renameFolder,
} from './folders';

const folder = (id: string, serverIds: string[], color = '#5865f2'): ServerFolder => ({
  id,
  name: 'Папка',
  color,
  serverIds,
  collapsed: false,
});

describe('folder operations', () => {
  it('a new folder takes the palette colour after the folders before it', () => {
    const folders = putInNewFolder([folder('f1', ['a']), folder('f2', ['b'])], 'c', 'f3');
    expect(folders[2]).toEqual({
      id: 'f3',
      name: 'Папка',
      color: '#faa61a',
      serverIds: ['c'],
      collapsed: false,
    });
    const eighth = putInNewFolder(
      Array.from({ length: 7 }, (_, index) => folder(`f${index}`, [`s${index}`])),
      'x',
      'new',
    );
    expect(eighth.at(-1)?.color).toBe('#5865f2');
  });

  it('"Новая папка" from another folder leaves that folder empty but stored, and it is still offered', () => {
    const folders = putInNewFolder([folder('old', ['a'])], 'a', 'new');
    expect(folders.map((entry) => [entry.id, entry.serverIds])).toEqual([
      ['old', []],
      ['new', ['a']],
    ]);
    expect(foldersToOffer(folders, 'a').map((entry) => entry.id)).toEqual(['old']);
    const refilled = moveToFolder(folders, 'a', 'old');
    expect(refilled.map((entry) => [entry.id, entry.serverIds])).toEqual([
      ['old', ['a']],
      ['new', []],
    ]);
  });

  it('"Убрать из папки" drops every folder left empty', () => {
    const folders = removeFromFolders(
      [folder('one', ['a']), folder('two', ['b', 'a']), folder('empty', [])],
      'a',
    );
    expect(folders.map((entry) => [entry.id, entry.serverIds])).toEqual([['two', ['b']]]);
  });

  it('"В папку: " appends at the end of the chosen folder', () => {
    const folders = moveToFolder([folder('one', ['a']), folder('two', ['b', 'c'])], 'a', 'two');
    expect(folders.map((entry) => entry.serverIds)).toEqual([[], ['b', 'c', 'a']]);
  });

  it.each([
    ['#5865f2', '#3ba55d'],
    ['#1abc9c', '#5865f2'],
    ['#123456', '#5865f2'],
  ])('"Сменить цвет" after %s gives %s', (color, next) => {
    expect(nextFolderColor(color)).toBe(next);
  });

  it.each([
    ['  Игры  ', 'Игры'],
    ['   ', 'Папка'],
  ])('renaming to %j names it %j', (text, name) => {
    expect(renameFolder([folder('f', ['a'])], 'f', text)[0]?.name).toBe(name);
  });

  it('disbanding removes only that folder', () => {
    expect(disbandFolder([folder('f', ['a']), folder('g', ['b'])], 'f').map((entry) => entry.id)).toEqual([
      'g',
    ]);
  });
});

describe('railEntries', () => {
  const servers = ['a', 'b', 'c', 'd', 'e'].map((id) => ({ id }));
  const describeEntries = (folders: ServerFolder[]) =>
    railEntries(servers, folders).map((entry) =>
      entry.kind === 'server'
        ? entry.server.id
        : `${entry.folder.id}[${entry.servers.map((server) => server.id).join('')}]`,
    );

  it('draws a folder at its first server met, its servers in list order', () => {
    expect(describeEntries([folder('f', ['d', 'b'])])).toEqual(['a', 'f[bd]', 'c', 'e']);
  });

  it('draws nothing for empty folders or folders of servers no longer listed', () => {
    expect(describeEntries([folder('empty', []), folder('gone', ['zz'])])).toEqual(['a', 'b', 'c', 'd', 'e']);
  });
});
