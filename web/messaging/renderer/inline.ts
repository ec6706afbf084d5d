// The inline grammar: at every step the construct whose start comes first wins, the text before it
// stays plain, and parsing resumes after it. The markup has no escape character, so whatever does
// not parse is shown as typed.
import { createElement, type CSSProperties, type ReactNode } from 'react';
import { formatTimestamp, type TimestampStyle } from './timestamps';
import type { RenderOptions } from './types';

export interface InlineContext {
  options: RenderOptions;
  nowMs: number;
  nextKey: number;
}

interface Taken {
  node: ReactNode;
  end: number;
}

interface Construct {
  /** The earliest start at or after `from`, or -1. Whether a start qualifies depends on the whole
   * string, never on `from`, so a found start stays valid until parsing passes it. */
  find(text: string, from: number, ctx: InlineContext): number;
  take(text: string, start: number, ctx: InlineContext): Taken;
}

const WORD_CHARACTER = /[A-Za-z0-9_\u0400-\u04FF]/;
const EMOJI = /:([A-Za-z0-9_]{2,32}):/g;
const EMOJI_AT = /:([A-Za-z0-9_]{2,32}):/y;
const IMAGE_TARGET_AT = /\]\((https?:\/\/[^\s)]+)\)/y;
const LABELLED_LINK = /\[([^\]\n]+)\]\((https?:\/\/[^\s)]*)\)/g;
const LABELLED_LINK_AT = /\[([^\]\n]+)\]\((https?:\/\/[^\s)]*)\)/y;
const BARE_LINK = /https?:\/\/[^\s<>()]+/gi;
const BARE_LINK_AT = /https?:\/\/[^\s<>()]+/iy;
const TRAILING_PUNCTUATION = /[.,!?;:]+$/;
const ROLE_MENTION_AT = /<@&([A-Za-z0-9_-]+)>/y;
const USER_MENTION_AT = /<@([A-Za-z0-9_-]+)>/y;
const TIMESTAMP_AT = /<t:(\d{1,12})(?::([fFRdDtT]))?>/y;

const COMPACT_IMAGE_STYLE: CSSProperties = {
  maxWidth: 180,
  maxHeight: 180,
  width: 'auto',
  height: 'auto',
  objectFit: 'contain',
};

export function element(
  ctx: InlineContext,
  type: string,
  props: Record<string, unknown>,
  ...children: ReactNode[]
) {
  return createElement(type, { key: ctx.nextKey++, ...props }, ...children);
}

function matchAt(pattern: RegExp, text: string, start: number): RegExpExecArray | null {
  pattern.lastIndex = start;
  return pattern.exec(text);
}

function searchFrom(pattern: RegExp, text: string, from: number): number {
  pattern.lastIndex = from;
  return pattern.exec(text)?.index ?? -1;
}

function isWordCharacter(character: string | undefined): boolean {
  return character !== undefined && WORD_CHARACTER.test(character);
}

function linkProps(href: string) {
  return { href, target: '_blank', rel: 'noreferrer noopener' };
}

/** "**", "~~", "||": the rest of the string is plain text when the marker is never closed. */
function paired(marker: string, render: (ctx: InlineContext, inside: ReactNode[]) => ReactNode): Construct {
  return {
    find: (text, from) => text.indexOf(marker, from),
    take(text, start, ctx) {
      const close = text.indexOf(marker, start + marker.length);
      if (close < 0) return { node: text.slice(start), end: text.length };
      const inside = parseInline(text.slice(start + marker.length, close), ctx);
      return { node: render(ctx, inside), end: close + marker.length };
    },
  };
}

const customEmoji: Construct = {
  find(text, from, ctx) {
    const resolve = ctx.options.resolveEmoji;
    if (!resolve) return -1;
    EMOJI.lastIndex = from;
    // An unresolved candidate is skipped whole; the search resumes after its closing colon.
    for (let match = EMOJI.exec(text); match; match = EMOJI.exec(text)) {
      if (resolve(match[1]!.toLowerCase())) return match.index;
    }
    return -1;
  },
  take(text, start, ctx) {
    const match = matchAt(EMOJI_AT, text, start)!;
    const label = `:${match[1]}:`;
    const src = ctx.options.resolveEmoji!(match[1]!.toLowerCase());
    const node = element(ctx, 'img', {
      className: 'chat-emoji',
      src,
      alt: label,
      title: label,
      loading: 'lazy',
    });
    return { node, end: start + match[0].length };
  },
};

const inlineCode: Construct = {
  find: (text, from) => text.indexOf('`', from),
  take(text, start, ctx) {
    const close = text.indexOf('`', start + 1);
    if (close < 0) return { node: text.slice(start), end: text.length };
    return { node: element(ctx, 'code', {}, text.slice(start + 1, close)), end: close + 1 };
  },
};

const image: Construct = {
  find: (text, from) => text.indexOf('![', from),
  take(text, start, ctx) {
    // The alternative text runs to the first "]", so only that "]" can be followed by the target.
    const altEnd = text.indexOf(']', start + 2);
    const target = altEnd < 0 ? null : matchAt(IMAGE_TARGET_AT, text, altEnd);
    if (!target) return { node: '![', end: start + 2 };
    const style = ctx.options.compactImages ? COMPACT_IMAGE_STYLE : undefined;
    const alt = text.slice(start + 2, altEnd);
    const node = element(ctx, 'img', { className: 'md-image', src: target[1], alt, loading: 'lazy', style });
    return { node, end: altEnd + target[0].length };
  },
};

const labelledLink: Construct = {
  find: (text, from) => searchFrom(LABELLED_LINK, text, from),
  take(text, start, ctx) {
    const match = matchAt(LABELLED_LINK_AT, text, start)!;
    const node = element(ctx, 'a', linkProps(match[2]!), ...parseInline(match[1]!, ctx));
    return { node, end: start + match[0].length };
  },
};

const bareLink: Construct = {
  find: (text, from) => searchFrom(BARE_LINK, text, from),
  take(text, start, ctx) {
    const url = matchAt(BARE_LINK_AT, text, start)![0].replace(TRAILING_PUNCTUATION, '');
    return { node: element(ctx, 'a', linkProps(url), url), end: start + url.length };
  },
};

const underline: Construct = {
  find: (text, from) => text.indexOf('__', from),
  take(text, start, ctx) {
    const close = text.indexOf('__', start + 2);
    if (close < 0) return { node: '__', end: start + 2 };
    return { node: element(ctx, 'u', {}, ...parseInline(text.slice(start + 2, close), ctx)), end: close + 2 };
  },
};

function isUnderscoreOpening(text: string, index: number): boolean {
  const before = text[index - 1];
  const after = text[index + 1];
  return before !== '_' && !isWordCharacter(before) && after !== undefined && after !== ' ' && after !== '_';
}

interface ClosingScan {
  /** The closing "_", or -1. */
  close: number;
  /** Where the scan stopped without a closing: a "__", or the end of the string. */
  stop: number;
}

function scanUnderscoreClosing(text: string, opening: number): ClosingScan {
  for (let index = text.indexOf('_', opening + 1); index >= 0; index = text.indexOf('_', index + 1)) {
    if (text[index + 1] === '_') return { close: -1, stop: index };
    const before = text[index - 1];
    if (before !== ' ' && before !== '_' && !isWordCharacter(text[index + 1]))
      return { close: index, stop: index };
  }
  return { close: -1, stop: text.length };
}

const underscoreItalic: Construct = {
  find(text, from) {
    for (let index = text.indexOf('_', from); index >= 0; index = text.indexOf('_', index + 1)) {
      if (!isUnderscoreOpening(text, index)) continue;
      const { close, stop } = scanUnderscoreClosing(text, index);
      if (close >= 0) return index;
      // Whether a "_" closes does not depend on the opening, so every opening before the stop would
      // fail the same way: resume the search there instead of rescanning (keeps long texts linear).
      if (stop >= text.length) return -1;
      index = stop;
    }
    return -1;
  },
  take(text, start, ctx) {
    const close = scanUnderscoreClosing(text, start).close;
    return {
      node: element(ctx, 'em', {}, ...parseInline(text.slice(start + 1, close), ctx)),
      end: close + 1,
    };
  },
};

function colorStyle(color: string | null | undefined): CSSProperties | undefined {
  return color ? { color } : undefined;
}

function roleMention(ctx: InlineContext, roleId: string): ReactNode {
  const role = ctx.options.resolveRoleMention?.(roleId.toLowerCase());
  if (!role) return element(ctx, 'span', { className: 'mention is-role is-unknown' }, '@удалённая роль');
  return element(
    ctx,
    'span',
    { className: 'mention is-role', style: colorStyle(role.color) },
    `@${role.name}`,
  );
}

function userMention(ctx: InlineContext, userId: string): ReactNode {
  const resolved = ctx.options.resolveMention?.(userId.toLowerCase());
  if (resolved === null || resolved === undefined) {
    return element(ctx, 'span', { className: 'mention is-unknown' }, '@неизвестный');
  }
  const { name, color } = typeof resolved === 'string' ? { name: resolved, color: undefined } : resolved;
  return element(ctx, 'span', { className: 'mention', style: colorStyle(color) }, `@${name}`);
}

const mention: Construct = {
  find: (text, from) => text.indexOf('<@', from),
  take(text, start, ctx) {
    const role = matchAt(ROLE_MENTION_AT, text, start);
    if (role) return { node: roleMention(ctx, role[1]!), end: start + role[0].length };
    const user = matchAt(USER_MENTION_AT, text, start);
    if (user) return { node: userMention(ctx, user[1]!), end: start + user[0].length };
    return { node: '<@', end: start + 2 };
  },
};

const timestamp: Construct = {
  find: (text, from) => text.indexOf('<t:', from),
  take(text, start, ctx) {
    const match = matchAt(TIMESTAMP_AT, text, start);
    if (!match) return { node: '<t:', end: start + 3 };
    const seconds = Number(match[1]);
    const label = formatTimestamp(seconds, match[2] as TimestampStyle | undefined, ctx.nowMs);
    const node = element(ctx, 'time', { dateTime: new Date(seconds * 1000).toISOString() }, label);
    return { node, end: start + match[0].length };
  },
};

const starItalic: Construct = {
  find(text, from) {
    for (let index = text.indexOf('*', from); index >= 0; index = text.indexOf('*', index + 1)) {
      if (text[index - 1] !== '*' && text[index + 1] !== '*') return index;
    }
    return -1;
  },
  take(text, start, ctx) {
    // Closed by the next star of any kind, even the first star of a "**".
    const close = text.indexOf('*', start + 1);
    if (close < 0) return { node: text.slice(start), end: text.length };
    return {
      node: element(ctx, 'em', {}, ...parseInline(text.slice(start + 1, close), ctx)),
      end: close + 1,
    };
  },
};

const constructs: readonly Construct[] = [
  customEmoji,
  inlineCode,
  image,
  labelledLink,
  bareLink,
  paired('**', (ctx, inside) => element(ctx, 'strong', {}, ...inside)),
  paired('~~', (ctx, inside) => element(ctx, 's', {}, ...inside)),
  paired('||', (ctx, inside) => element(ctx, 'span', { className: 'spoiler', tabIndex: 0 }, ...inside)),
  underline,
  underscoreItalic,
  mention,
  timestamp,
  starItalic,
];

function append(out: ReactNode[], node: ReactNode): void {
  const last = out.length - 1;
  if (typeof node === 'string' && typeof out[last] === 'string') out[last] += node;
  else out.push(node);
}

export function parseInline(text: string, ctx: InlineContext): ReactNode[] {
  const out: ReactNode[] = [];
  // Each construct's next start, found once and reused until parsing passes it (-1: none left).
  const starts = constructs.map(() => -2);
  let position = 0;
  while (position < text.length) {
    let winner = -1;
    for (let kind = 0; kind < constructs.length; kind++) {
      if (starts[kind]! !== -1 && starts[kind]! < position) {
        starts[kind] = constructs[kind]!.find(text, position, ctx);
      }
      const start = starts[kind]!;
      if (start >= 0 && (winner < 0 || start < starts[winner]!)) winner = kind;
    }
    if (winner < 0) break;
    const start = starts[winner]!;
    if (start > position) append(out, text.slice(position, start));
    const taken = constructs[winner]!.take(text, start, ctx);
    append(out, taken.node);
    position = taken.end;
  }
  if (position < text.length) append(out, text.slice(position));
  return out;
}
