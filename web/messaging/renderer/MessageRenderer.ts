// Message text → React elements. Pure: no DOM, no fetching; the only outside input is the clock,
// read once per call for relative timestamps. Text never becomes markup: every piece of the
// message reaches React as a child string, and links and images only ever carry http(s) URLs.
import type { ReactNode } from 'react';
import { element, parseInline, type InlineContext } from './inline';
import type { RenderedText, RenderOptions } from './types';

export type { RenderOptions, RenderedText, ResolvedMention, ResolvedRole } from './types';

const FENCE_OPEN = /^```([A-Za-z0-9_.+-]*)\s*$/;
const FENCE_CLOSE = /^```\s*$/;
const HEADING = /^(#{1,3})\s+([\s\S]+)$/;
const SUBTEXT = /^-#\s+([\s\S]+)$/;
const UNORDERED_ITEM = /^\s*[-*+]\s+([\s\S]*)$/;
const ORDERED_ITEM = /^\s*\d+[.)]\s+([\s\S]*)$/;
const TASK_ITEM = /^\[([ xX])\]\s+([\s\S]*)$/;
const QUOTE_TO_END = /^>>> ?([\s\S]*)$/;
const QUOTE_LINE = /^> ?([\s\S]*)$/;

// Only lines starting with one of these can open a block rule; every other line is an inline run.
const BLOCK_START = /^[\s`#\-*+>0-9]/;

function newContext(options: RenderOptions): InlineContext {
  return { options, nowMs: Date.now(), nextKey: 0 };
}

function pushLineBreakUnlessLast(ctx: InlineContext, out: ReactNode[], lines: string[], index: number): void {
  if (index < lines.length - 1) out.push(element(ctx, 'br', {}));
}

/** Each block rule pushes its elements and answers the index of the first line after it. */
function codeFence(
  ctx: InlineContext,
  out: ReactNode[],
  lines: string[],
  index: number,
  language: string,
): number {
  let close = index + 1;
  while (close < lines.length && !FENCE_CLOSE.test(lines[close]!)) close++;
  const body = lines.slice(index + 1, close).join('\n');
  const code = element(ctx, 'code', { 'data-language': language || undefined }, body);
  out.push(element(ctx, 'pre', { className: 'code-block' }, code));
  return close + 1;
}

function listItem(ctx: InlineContext, text: string): ReactNode {
  const task = TASK_ITEM.exec(text);
  if (!task) return element(ctx, 'li', {}, element(ctx, 'span', {}, ...parseInline(text, ctx)));
  const checked = task[1] !== ' ';
  const checkbox = element(ctx, 'input', {
    type: 'checkbox',
    checked,
    readOnly: true,
    'aria-label': checked ? 'Выполнено' : 'Не выполнено',
  });
  return element(ctx, 'li', {}, checkbox, element(ctx, 'span', {}, ...parseInline(task[2]!, ctx)));
}

function list(ctx: InlineContext, out: ReactNode[], lines: string[], index: number): number {
  const pattern = ORDERED_ITEM.test(lines[index]!) ? ORDERED_ITEM : UNORDERED_ITEM;
  const items: ReactNode[] = [];
  let next = index;
  for (let item = pattern.exec(lines[next] ?? ''); item; item = pattern.exec(lines[next] ?? '')) {
    items.push(listItem(ctx, item[1]!));
    next++;
  }
  out.push(
    element(ctx, pattern === ORDERED_ITEM ? 'ol' : 'ul', { className: 'message-list-block' }, ...items),
  );
  return next;
}

function quoteToEnd(
  ctx: InlineContext,
  out: ReactNode[],
  lines: string[],
  index: number,
  firstLine: string,
): number {
  const children = parseInline(firstLine, ctx);
  for (let line = index + 1; line < lines.length; line++) {
    children.push(element(ctx, 'br', {}), ...parseInline(lines[line]!, ctx));
  }
  out.push(element(ctx, 'blockquote', {}, ...children));
  return lines.length;
}

function blockRule(ctx: InlineContext, out: ReactNode[], lines: string[], index: number): number {
  const line = lines[index]!;
  const fence = FENCE_OPEN.exec(line);
  if (fence) return codeFence(ctx, out, lines, index, fence[1]!);
  const heading = HEADING.exec(line);
  if (heading) {
    const level = heading[1]!.length;
    const className = `message-heading is-h${level}`;
    out.push(element(ctx, `h${level}`, { className }, ...parseInline(heading[2]!, ctx)));
    return index + 1;
  }
  const subtext = SUBTEXT.exec(line);
  if (subtext) {
    out.push(element(ctx, 'span', { className: 'message-subtext' }, ...parseInline(subtext[1]!, ctx)));
    pushLineBreakUnlessLast(ctx, out, lines, index);
    return index + 1;
  }
  if (UNORDERED_ITEM.test(line) || ORDERED_ITEM.test(line)) return list(ctx, out, lines, index);
  const quoteStart = QUOTE_TO_END.exec(line);
  if (quoteStart) return quoteToEnd(ctx, out, lines, index, quoteStart[1]!);
  const quote = QUOTE_LINE.exec(line);
  if (quote) out.push(element(ctx, 'blockquote', {}, ...parseInline(quote[1]!, ctx)));
  else out.push(...parseInline(line, ctx));
  pushLineBreakUnlessLast(ctx, out, lines, index);
  return index + 1;
}

function block(ctx: InlineContext, out: ReactNode[], lines: string[], index: number): number {
  const line = lines[index]!;
  if (BLOCK_START.test(line)) return blockRule(ctx, out, lines, index);
  out.push(...parseInline(line, ctx));
  pushLineBreakUnlessLast(ctx, out, lines, index);
  return index + 1;
}

/** Renders a whole message text: blocks, with inline runs inside. */
export function render(text: string, options: RenderOptions = {}): RenderedText {
  const ctx = newContext(options);
  const lines = text.split('\n');
  const out: ReactNode[] = [];
  for (let index = 0; index < lines.length;) index = block(ctx, out, lines, index);
  return out;
}

/** Renders one piece of inline text (no block rules). */
export function renderInline(text: string, options: RenderOptions = {}): RenderedText {
  return parseInline(text, newContext(options));
}

export const MessageRenderer = { render, renderInline } as const;
