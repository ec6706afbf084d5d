/** The link card under a message's text; the link-preview feature draws it. */
export function LinkPreview(_props: { content: string }) {
  return null;
}
