// Message text → React elements. Pure: no DOM, no fetching; the only outside input is the clock,
// read once per call for relative timestamps. Text never becomes markup: every piece of the
// message reaches React as a child string, and links and images only ever carry http(s) URLs.
import { createElement, type ReactNode } from 'react';
import { parseInline, type InlineContext } from './inline';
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

interface Block {
  nodes: ReactNode[];
  /** Index of the first line after the block. */
  next: number;
}

function newContext(options: RenderOptions): InlineContext {
  return { options, nowMs: Date.now(), nextKey: 0 };
}

function element(ctx: InlineContext, type: string, props: Record<string, unknown>, ...children: ReactNode[]) {
  return createElement(type, { key: ctx.nextKey++, ...props }, ...children);
}

function lineBreakUnlessLast(ctx: InlineContext, lines: string[], index: number): ReactNode[] {
  return index < lines.length - 1 ? [element(ctx, 'br', {})] : [];
}

function codeFence(ctx: InlineContext, lines: string[], index: number, language: string): Block {
  let close = index + 1;
  while (close < lines.length && !FENCE_CLOSE.test(lines[close]!)) close++;
  const body = lines.slice(index + 1, close).join('\n');
  const code = element(ctx, 'code', { 'data-language': language || undefined }, body);
  return { nodes: [element(ctx, 'pre', { className: 'code-block' }, code)], next: close + 1 };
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

function list(ctx: InlineContext, lines: string[], index: number): Block {
  const pattern = ORDERED_ITEM.test(lines[index]!) ? ORDERED_ITEM : UNORDERED_ITEM;
  const items: ReactNode[] = [];
  let next = index;
  for (let item = pattern.exec(lines[next] ?? ''); item; item = pattern.exec(lines[next] ?? '')) {
    items.push(listItem(ctx, item[1]!));
    next++;
  }
  const tag = pattern === ORDERED_ITEM ? 'ol' : 'ul';
  return { nodes: [element(ctx, tag, { className: 'message-list-block' }, ...items)], next };
}

function quoteToEnd(ctx: InlineContext, lines: string[], index: number, firstLine: string): Block {
  const quoted = [firstLine, ...lines.slice(index + 1)];
  const children = quoted.flatMap((line, offset) => [
    ...(offset > 0 ? [element(ctx, 'br', {})] : []),
    ...parseInline(line, ctx),
  ]);
  return { nodes: [element(ctx, 'blockquote', {}, ...children)], next: lines.length };
}

function block(ctx: InlineContext, lines: string[], index: number): Block {
  const line = lines[index]!;
  const fence = FENCE_OPEN.exec(line);
  if (fence) return codeFence(ctx, lines, index, fence[1]!);
  const heading = HEADING.exec(line);
  if (heading) {
    const level = heading[1]!.length;
    const className = `message-heading is-h${level}`;
    return {
      nodes: [element(ctx, `h${level}`, { className }, ...parseInline(heading[2]!, ctx))],
      next: index + 1,
    };
  }
  const subtext = SUBTEXT.exec(line);
  if (subtext) {
    const span = element(ctx, 'span', { className: 'message-subtext' }, ...parseInline(subtext[1]!, ctx));
    return { nodes: [span, ...lineBreakUnlessLast(ctx, lines, index)], next: index + 1 };
  }
  if (UNORDERED_ITEM.test(line) || ORDERED_ITEM.test(line)) return list(ctx, lines, index);
  const quoteStart = QUOTE_TO_END.exec(line);
  if (quoteStart) return quoteToEnd(ctx, lines, index, quoteStart[1]!);
  const quote = QUOTE_LINE.exec(line);
  const run = quote
    ? [element(ctx, 'blockquote', {}, ...parseInline(quote[1]!, ctx))]
    : parseInline(line, ctx);
  return { nodes: [...run, ...lineBreakUnlessLast(ctx, lines, index)], next: index + 1 };
}

/** Renders a whole message text: blocks, with inline runs inside. */
export function render(text: string, options: RenderOptions = {}): RenderedText {
  const ctx = newContext(options);
  const lines = text.split('\n');
  const nodes: ReactNode[] = [];
  for (let index = 0; index < lines.length;) {
    const { nodes: blockNodes, next } = block(ctx, lines, index);
    nodes.push(...blockNodes);
    index = next;
  }
  return nodes;
}

/** Renders one piece of inline text (no block rules). */
export function renderInline(text: string, options: RenderOptions = {}): RenderedText {
  return parseInline(text, newContext(options));
}

export const MessageRenderer = { render, renderInline } as const;
