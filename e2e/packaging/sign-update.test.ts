import { execFile } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { repoRoot } from '../support/service.js';

const run = promisify(execFile);
const SCRIPT = join(repoRoot, 'packaging/sign-update.py');

const dir = mkdtempSync(join(tmpdir(), 'velmora-sign-'));
const program = join(dir, 'velmora');
const key = (name: string) => join(dir, `${name}.key`);
const publicKey = (name: string) => join(dir, `${name}.pub`);

beforeAll(async () => {
  for (const name of ['release', 'other']) {
    await run('minisign', ['-G', '-W', '-p', publicKey(name), '-s', key(name)]);
  }
  writeFileSync(program, 'new host program\n');
});

afterAll(() => rmSync(dir, { recursive: true, force: true }));

interface Manifest {
  version: string;
  notes: string;
  pub_date: string;
  platforms: Record<string, { url: string; signature: string }>;
}

function signUpdate(out: string, overrides: Record<string, string> = {}) {
  const options = {
    '--secret-key': key('release'),
    '--public-key': publicKey('release'),
    '--version': '0.2.57',
    '--base-url': 'https://updates.velmora.example/linux/',
    '--notes': 'Быстрее;Надёжнее',
    '--out': out,
    ...overrides,
  };
  return run(SCRIPT, [program, ...Object.entries(options).flat()]);
}

describe('signing an update', () => {
  it('writes the package, a signature whose trusted comment names the version, and the manifest', async () => {
    const out = join(dir, 'signed');
    const before = Date.now();
    await signUpdate(out);
    const manifest = JSON.parse(readFileSync(join(out, 'latest.json'), 'utf8')) as Manifest;
    const packageFile = join(out, 'velmora-0.2.57-linux-x86_64');

    expect(manifest).toEqual({
      version: '0.2.57',
      notes: 'Быстрее;Надёжнее',
      pub_date: expect.stringMatching(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/),
      platforms: {
        'linux-x86_64': {
          url: 'https://updates.velmora.example/linux/velmora-0.2.57-linux-x86_64',
          signature: readFileSync(`${packageFile}.minisig`).toString('base64'),
        },
      },
    });
    expect(Date.parse(manifest.pub_date)).toBeGreaterThan(before - 2000);
    expect(readFileSync(packageFile)).toEqual(readFileSync(program));

    const { stdout } = await run('minisign', ['-V', '-p', publicKey('release'), '-m', packageFile]);
    const comment = /^Trusted comment: (.*)$/m.exec(stdout)?.[1];
    expect(comment?.split('\t')).toContain('version:0.2.57');
  });

  it.each([
    ['a version that is not semantic', { '--version': '0.2' }, /not a semantic version/],
    ['a version with a field of its own', { '--version': '0.2.57\tversion:9.9.9' }, /not a semantic version/],
    ['plain HTTP to another machine', { '--base-url': 'http://updates.velmora.example/' }, /must be https/],
    ['a missing secret key', { '--secret-key': join(repoRoot, 'no-such.key') }, /no secret key/],
    ['a key other than the public key given', { '--secret-key': key('other') }, /minisign failed/],
  ])('refuses %s and offers nothing', async (_, overrides, message) => {
    const out = join(dir, `refused-${Object.values(overrides).join('').replace(/\W/g, '')}`);
    await expect(signUpdate(out, overrides)).rejects.toMatchObject({
      code: 1,
      stderr: expect.stringMatching(message),
    });
    expect(existsSync(out) ? readdirSync(out) : []).toEqual([]);
  });

  it('accepts plain HTTP to this machine, for trying the updater against the local service', async () => {
    const out = join(dir, 'local');
    await signUpdate(out, { '--base-url': 'http://127.0.0.1:8787/updates' });
    const manifest = JSON.parse(readFileSync(join(out, 'latest.json'), 'utf8')) as Manifest;
    expect(manifest.platforms['linux-x86_64']?.url).toBe(
      'http://127.0.0.1:8787/updates/velmora-0.2.57-linux-x86_64',
    );
  });
});
