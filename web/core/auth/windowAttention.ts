// Whether the user can be looking at the window: it is shown and has the keyboard focus. Lets
// decoration that costs frames stop while the window sits in the tray or behind another program.

export function windowAttended(): boolean {
  return document.visibilityState === 'visible' && document.hasFocus();
}

/** Calls `onChange` with the new state whenever the window is shown, hidden, focused or left;
 * returns the function that stops watching. */
export function watchWindowAttention(onChange: (attended: boolean) => void): () => void {
  const report = () => onChange(windowAttended());
  document.addEventListener('visibilitychange', report);
  window.addEventListener('focus', report);
  window.addEventListener('blur', report);
  return () => {
    document.removeEventListener('visibilitychange', report);
    window.removeEventListener('focus', report);
    window.removeEventListener('blur', report);
  };
}
