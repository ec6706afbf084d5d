export type FormNotice = { ok: boolean; text: string } | null;

/** A form's own success or failure line. */
export function Notice({ notice }: { notice: FormNotice }) {
  if (!notice) return null;
  return (
    <p className={notice.ok ? 'notice is-success' : 'notice is-error'} role={notice.ok ? 'status' : 'alert'}>
      {notice.text}
    </p>
  );
}
