const KIB = 1024;
const MIB = 1024 * 1024;

/** Bytes below 1 KiB, then kibibytes and mebibytes with one decimal. */
export function formatFileSize(bytes: number): string {
  if (bytes < KIB) return `${bytes} B`;
  if (bytes < MIB) return `${(bytes / KIB).toFixed(1)} KB`;
  return `${(bytes / MIB).toFixed(1)} MB`;
}
