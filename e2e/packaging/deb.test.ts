import { execFile } from 'node:child_process';
import {
  accessSync,
  constants,
  mkdirSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  realpathSync,
  rmSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { BUILD_DIR, buildSetting, desktopEntry, pngSize } from './packaging.js';

const run = promisify(execFile);

const APP_ID = buildSetting('VELMORA_BUNDLE_ID');
const VERSION = buildSetting('VELMORA_VERSION');
const ENTRY = `${APP_ID}.desktop`;

let workDir: string;
let deb: string;
/** The package unpacked, as dpkg would lay it out on a system. */
let root: string;

beforeAll(async () => {
  workDir = mkdtempSync(join(tmpdir(), 'velmora-package-'));
  await run('cpack', ['-G', 'DEB', '--config', join(BUILD_DIR, 'CPackConfig.cmake'), '-B', workDir]);
  const name = readdirSync(workDir).find((file) => file.endsWith('.deb'));
  if (!name) throw new Error(`cpack wrote no .deb into ${workDir}`);
  deb = join(workDir, name);
  root = join(workDir, 'root');
  await run('dpkg-deb', ['-x', deb, root]);
});

afterAll(() => {
  if (workDir) rmSync(workDir, { recursive: true, force: true });
});

async function debField(field: string): Promise<string> {
  return (await run('dpkg-deb', ['-f', deb, field])).stdout.trim();
}

describe('the .deb', () => {
  it('ships exactly the program, its command, the desktop entry, the icons and the metainfo', async () => {
    const { stdout } = await run('dpkg-deb', ['-c', deb]);
    const files = stdout
      .trim()
      .split('\n')
      .filter((line) => !line.startsWith('d'))
      .map((line) => {
        const [mode, owner, , , , ...path] = line.split(/\s+/);
        return `${mode} ${owner} ${path.join(' ')}`;
      })
      .sort();
    // The test build of the host trusts a key whose secret half lies in the build folder: it must
    // never be shipped, nor anything else but these.
    expect(files).toEqual(
      [
        'lrwxrwxrwx root/root ./usr/bin/velmora -> ../lib/velmora/velmora',
        '-rwxr-xr-x root/root ./usr/lib/velmora/velmora',
        `-rw-r--r-- root/root ./usr/share/applications/${ENTRY}`,
        `-rw-r--r-- root/root ./usr/share/icons/hicolor/128x128/apps/${APP_ID}.png`,
        `-rw-r--r-- root/root ./usr/share/icons/hicolor/256x256/apps/${APP_ID}.png`,
        `-rw-r--r-- root/root ./usr/share/icons/hicolor/32x32/apps/${APP_ID}.png`,
        `-rw-r--r-- root/root ./usr/share/metainfo/${APP_ID}.metainfo.xml`,
      ].sort(),
    );
  });

  it('names the package, its version and this machine architecture', async () => {
    const { stdout: architecture } = await run('dpkg', ['--print-architecture']);
    expect(await debField('Package')).toBe('velmora');
    expect(await debField('Version')).toBe(VERSION);
    expect(await debField('Architecture')).toBe(architecture.trim());
  });

  it.each([
    ['WebKitGTK', ['libwebkit2gtk-4.1-0']],
    ['GTK', ['libgtk-3-0']],
    ['libsoup', ['libsoup-3.0-0']],
    // Loaded at run time, so only the package's own declaration can bring it.
    ['the tray library', ['libayatana-appindicator3-1', 'libappindicator3-1']],
    ['brotli', ['libbrotli1']],
    ['sodium', ['libsodium23']],
    ['GLib', ['libglib2.0-0']],
  ])('depends on %s', async (_, alternatives) => {
    const groups = (await debField('Depends'))
      .split(',')
      .map((group) => group.split('|').map((choice) => choice.trim().split(/[\s(]/)[0]));
    expect(groups).toContainEqual(alternatives);
  });

  it('unpacks a command on the PATH that runs the program from its private folder', () => {
    const program = join(root, 'usr/lib/velmora/velmora');
    expect(realpathSync(join(root, 'usr/bin/velmora'))).toBe(program);
    accessSync(program, constants.X_OK);
  });
});

describe('desktop integration', () => {
  const installedEntry = () => join(root, 'usr/share/applications', ENTRY);

  it('has a desktop entry the validator accepts', async () => {
    const { stdout, stderr } = await run('desktop-file-validate', [installedEntry()]);
    expect(stdout + stderr).toBe('');
    const entry = desktopEntry(readFileSync(installedEntry(), 'utf8'));
    expect(entry.Exec).toBe('velmora %u');
    expect(entry.MimeType?.split(';')).toContain('x-scheme-handler/velmora');
    expect(entry.Categories?.split(';')).toEqual(
      expect.arrayContaining(['Network', 'InstantMessaging', 'Chat']),
    );
    expect(entry.Comment).toMatch(/^[А-Яа-яё ]+Velmora$/);
    expect(entry.Icon).toBe(APP_ID);
  });

  it('installs the entry the build folder declares, with only the program it runs changed', () => {
    const installed = desktopEntry(readFileSync(installedEntry(), 'utf8'));
    const built = desktopEntry(readFileSync(join(BUILD_DIR, 'host', ENTRY), 'utf8'));
    expect(built.Exec).toBe(`"${realpathSync(BUILD_DIR)}/host/velmora" %u`);
    expect({ ...built, Exec: installed.Exec }).toEqual(installed);
  });

  it.each([32, 128, 256])('has a %i-pixel square icon in the hicolor theme', (size) => {
    const icon = readFileSync(join(root, `usr/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png`));
    expect(pngSize(icon)).toEqual({ width: size, height: size });
  });

  it('has metainfo that the AppStream validator accepts together with its entry and icons', async () => {
    const metainfo = join(root, 'usr/share/metainfo', `${APP_ID}.metainfo.xml`);
    await run('appstreamcli', ['validate', '--no-net', metainfo]);
    await run('appstreamcli', ['validate-tree', '--no-net', root]);
    const text = readFileSync(metainfo, 'utf8');
    expect(text).toContain(`<launchable type="desktop-id">${ENTRY}</launchable>`);
    expect(text).toMatch(
      new RegExp(`<release version="${VERSION.replaceAll('.', '\\.')}" date="\\d{4}-\\d\\d-\\d\\d"/>`),
    );
  });

  it('makes the program the handler of velmora:// links once the desktop database is refreshed', async () => {
    // What the desktop-file-utils trigger runs after dpkg unpacks the package.
    await run('update-desktop-database', [join(root, 'usr/share/applications')]);
    const home = join(workDir, 'home');
    for (const dir of ['config', 'config-dirs', 'data']) mkdirSync(join(home, dir), { recursive: true });
    const { stdout } = await run('xdg-mime', ['query', 'default', 'x-scheme-handler/velmora'], {
      env: {
        PATH: process.env.PATH,
        HOME: home,
        XDG_CONFIG_HOME: join(home, 'config'),
        XDG_CONFIG_DIRS: join(home, 'config-dirs'),
        XDG_DATA_HOME: join(home, 'data'),
        XDG_DATA_DIRS: join(root, 'usr/share'),
      },
    });
    expect(stdout.trim()).toBe(ENTRY);
  });
});

describe('installing into a prefix', () => {
  it('links the command to the program and refreshes the desktop database there', async () => {
    const prefix = join(workDir, 'prefix/opt/velmora');
    await run('cmake', ['--install', BUILD_DIR, '--prefix', prefix], {
      env: { ...process.env, DESTDIR: '' },
    });
    expect(realpathSync(join(prefix, 'bin/velmora'))).toBe(join(prefix, 'lib/velmora/velmora'));
    expect(readFileSync(join(prefix, 'share/applications', ENTRY), 'utf8')).toBe(
      readFileSync(join(root, 'usr/share/applications', ENTRY), 'utf8'),
    );
    const cache = readFileSync(join(prefix, 'share/applications/mimeinfo.cache'), 'utf8');
    expect(cache.split('\n')).toContain(`x-scheme-handler/velmora=${ENTRY};`);
  });
});
