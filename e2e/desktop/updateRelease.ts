import { execFile } from 'node:child_process';
import { chmodSync, copyFileSync, mkdtempSync, readlinkSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { promisify } from 'node:util';
import { HOST_BINARY } from '../support/host.js';
import { repoRoot, SERVICE_URL } from '../support/service.js';

const run = promisify(execFile);

// The build folder's second host program is the product with two differences: it trusts a key
// made for that folder, whose secret half lies beside it, and it takes its update endpoint from
// VELMORA_TEST_UPDATE_ENDPOINT when that is set, so a test can point it at a server of its own.
// Otherwise the local service's "updates" folder is its endpoint, as it is the product's by default.
export const UPDATE_TEST_HOST = join(dirname(HOST_BINARY), 'velmora-update-test');
const UPDATE_TEST_KEY = join(dirname(HOST_BINARY), 'update-test-key/velmora-update-test.key');

export interface ProgramCopy {
  dir: string;
  program: string;
}

/** A runnable copy of `source` in a fresh folder of its own, which an installation may replace. */
export function copyProgram(source: string, prefix: string): ProgramCopy {
  const dir = mkdtempSync(join(tmpdir(), prefix));
  const program = join(dir, 'velmora');
  copyFileSync(source, program);
  chmodSync(program, 0o755);
  return { dir, program };
}

export interface Release {
  version: string;
  /** The what's-new items, joined with ";" as the signing script takes them. */
  notes?: string;
}

/** Signs `contents` as a release the way the signing script does and offers it in `updatesDir`. */
export async function publishRelease(updatesDir: string, contents: Buffer, release: Release): Promise<void> {
  const workDir = mkdtempSync(join(tmpdir(), 'velmora-release-'));
  try {
    const built = join(workDir, `velmora-${release.version}`);
    writeFileSync(built, contents);
    await run(join(repoRoot, 'packaging/sign-update.py'), [
      built,
      ...['--secret-key', UPDATE_TEST_KEY, '--version', release.version, '--notes', release.notes ?? ''],
      ...['--base-url', `${SERVICE_URL}/updates`, '--out', updatesDir],
    ]);
  } finally {
    rmSync(workDir, { recursive: true, force: true });
  }
}

/** The file a process runs; after its file was replaced on disk, the path ends in " (deleted)". */
export function executableOf(pid: number): string | null {
  try {
    return readlinkSync(`/proc/${pid}/exe`);
  } catch {
    return null;
  }
}
