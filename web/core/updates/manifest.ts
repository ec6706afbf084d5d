import { buildConfig } from '../config';

/** The part of the update manifest the page reads; the host's updater reads the rest. */
export interface ManifestNotes {
  version: string | null;
  notes: string;
}

function textOrNull(value: unknown): string | null {
  return typeof value === 'string' ? value : null;
}

export function readManifest(body: unknown): ManifestNotes {
  const record = typeof body === 'object' && body !== null ? (body as Record<string, unknown>) : {};
  return { version: textOrNull(record.version), notes: textOrNull(record.notes) ?? '' };
}

/**
 * Fetches the manifest past every cache, so notes published a minute ago are the ones shown. An
 * unsuccessful answer is an error naming its status.
 */
export async function fetchManifest(endpoint: string = buildConfig.updateEndpoint): Promise<ManifestNotes> {
  const response = await fetch(endpoint, { cache: 'no-store' });
  if (!response.ok) throw new Error(`манифест недоступен: ${response.status}`);
  return readManifest(await response.json());
}
