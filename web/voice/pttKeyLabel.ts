const MODIFIER_LABELS: Record<string, string> = {
  ControlLeft: 'Ctrl',
  ControlRight: 'Ctrl',
  ShiftLeft: 'Shift',
  ShiftRight: 'Shift',
  AltLeft: 'Alt',
  AltRight: 'Alt',
  Space: 'Пробел',
};

/** What the capture button shows for a keyboard `code`. */
export function pttKeyLabel(code: string | null): string {
  if (!code) return 'Назначить';
  return MODIFIER_LABELS[code] ?? code.replace(/^(Key|Digit)/, '');
}
