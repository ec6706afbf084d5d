/** The typing line's text for the names shown, or null when nobody is typing. */
export function typingText(names: readonly string[]): string | null {
  const [first, second, third] = names;
  switch (names.length) {
    case 0:
      return null;
    case 1:
      return `${first} печатает…`;
    case 2:
      return `${first} и ${second} печатают…`;
    case 3:
      return `${first}, ${second} и ${third} печатают…`;
    default:
      return 'Несколько человек печатают…';
  }
}
