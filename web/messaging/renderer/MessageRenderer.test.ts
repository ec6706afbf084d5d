import fc from 'fast-check';
import { createElement, Fragment } from 'react';
import { renderToStaticMarkup } from 'react-dom/server';
import { describe, expect, it, vi } from 'vitest';
import { render, renderInline, type RenderOptions } from './MessageRenderer';

const markup = (text: string, options: RenderOptions = {}) =>
  renderToStaticMarkup(createElement(Fragment, null, ...render(text, options)));

const LINK = 'target="_blank" rel="noreferrer noopener"';
const a = (url: string, label = url) => `<a href="${url}" ${LINK}>${label}</a>`;

const members: Record<string, { name: string; color?: string } | string> = {
  ann: 'Ann',
  bob: { name: 'Bob', color: '#ff0000' },
};
const roles: Record<string, { name: string; color?: string | null }> = {
  mods: { name: 'Модераторы', color: '#00ff00' },
  plain: { name: 'Все', color: null },
};
const resolvers: RenderOptions = {
  resolveMention: (id) => members[id],
  resolveRoleMention: (id) => roles[id],
  resolveEmoji: (name) => (name === 'pepe' ? 'https://cdn.test/pepe.png' : undefined),
};

const pad = (value: number) => String(value).padStart(2, '0');
function localParts(seconds: number) {
  const date = new Date(seconds * 1000);
  return {
    date: `${pad(date.getDate())}.${pad(date.getMonth() + 1)}.${date.getFullYear()}`,
    time: `${pad(date.getHours())}:${pad(date.getMinutes())}`,
    iso: date.toISOString(),
  };
}
const stamp = localParts(1700000000);

describe('block grammar', () => {
  it.each([
    [
      'a fence keeps its body verbatim',
      '```ts\n**x** <b>\n```\nafter',
      '<pre class="code-block"><code data-language="ts">**x** &lt;b&gt;</code></pre>after',
    ],
    [
      'an unclosed fence takes the rest',
      'before\n```\n**a**\n\n_b_',
      'before<br/><pre class="code-block"><code>**a**\n\n_b_</code></pre>',
    ],
    ['a fence with text after the language is not a fence', '```js x', '<code></code>`js x'],
    [
      'headings one to three',
      '# A\n## B\n### *C*',
      '<h1 class="message-heading is-h1">A</h1><h2 class="message-heading is-h2">B</h2><h3 class="message-heading is-h3"><em>C</em></h3>',
    ],
    ['four "#" make a plain line', '#### A', '#### A'],
    ['"#" glued to a word is plain', '#tag\nx', '#tag<br/>x'],
    [
      'subtext with a break unless last',
      '-# small\n-# last',
      '<span class="message-subtext">small</span><br/><span class="message-subtext">last</span>',
    ],
    [
      'unordered then ordered items give two lists',
      '- a\n* b\n1. c\n2) d',
      '<ul class="message-list-block"><li><span>a</span></li><li><span>b</span></li></ul><ol class="message-list-block"><li><span>c</span></li><li><span>d</span></li></ol>',
    ],
    [
      'indentation does not nest',
      '- a\n   + b',
      '<ul class="message-list-block"><li><span>a</span></li><li><span>b</span></li></ul>',
    ],
    [
      'task items, checked and open; a glued mark is text',
      '- [x] done\n- [ ] todo\n- [X]glued',
      '<ul class="message-list-block"><li><input type="checkbox" readOnly="" aria-label="Выполнено" checked=""/><span>done</span></li><li><input type="checkbox" readOnly="" aria-label="Не выполнено"/><span>todo</span></li><li><span>[X]glued</span></li></ul>',
    ],
    [
      '">>>" quotes every remaining line',
      'x\n>>> a\nb\n\n',
      'x<br/><blockquote>a<br/>b<br/><br/></blockquote>',
    ],
    [
      'a ">>>" line, two more lines and an empty line make one quote',
      '>>>a\nb\nc\n',
      '<blockquote>a<br/>b<br/>c<br/></blockquote>',
    ],
    ['">" quotes one line', '> a\n>b\nc', '<blockquote>a</blockquote><br/><blockquote>b</blockquote><br/>c'],
    ['empty lines are breaks', 'a\n\nb', 'a<br/><br/>b'],
  ])('%s', (_name, text, expected) => {
    expect(markup(text)).toBe(expected);
  });
});

describe('inline grammar', () => {
  it.each([
    [
      'emphasis kinds',
      '**b** ~~s~~ ||p|| __u__ _i_ *j*',
      `<strong>b</strong> <s>s</s> <span class="spoiler" tabindex="0">p</span> <u>u</u> <em>i</em> <em>j</em>`,
    ],
    ['nesting renders the inside inline', '**a _b_ `c`**', '<strong>a <em>b</em> <code>c</code></strong>'],
    ['bold inside is found by plain search', '**a `b** c`', '<strong>a `b</strong> c`'],
    ['a lone star closes on the first star of a bold marker', 'a * b **c**', 'a <em> b </em>*c**'],
    ['an unclosed backtick swallows the rest', 'x `y **z** <@ann>', 'x `y **z** &lt;@ann&gt;'],
    ['an unclosed "**" swallows the rest', 'x **y _z_ <@ann>', 'x **y _z_ &lt;@ann&gt;'],
    ['an unclosed "~~" swallows the rest', '~~y *z*', '~~y *z*'],
    ['unclosed bars swallow the rest', '||y **z**', '||y **z**'],
    ['an unclosed lone star swallows the rest', '**x** 2 * 3 _y_', '<strong>x</strong> 2 * 3 _y_'],
    ['an unclosed "__" stays text and parsing goes on', '__a **b**', '__a <strong>b</strong>'],
    ['snake_case stays plain', 'snake_case_name', 'snake_case_name'],
    ['"_" at word boundaries is italic', '(_word_).', '(<em>word</em>).'],
    ['"_" inside a Cyrillic word opens nothing', 'при_вет мир_', 'при_вет мир_'],
    ['a Cyrillic word wrapped in "_" is italic', '_привет_ мир', '<em>привет</em> мир'],
    ['"__" after the opening ends its search', '_a__b_ c', '_a__b_ c'],
    ['an opening before a space is no opening', '_ a_ _b_', '_ a_ <em>b</em>'],
    [
      'bare links drop trailing punctuation',
      'see https://x.test/a?b=1, or http://y.test.',
      `see ${a('https://x.test/a?b=1')}, or ${a('http://y.test')}.`,
    ],
    ['a bare link stops at a bracket', '(https://x.test/a(b))', `(${a('https://x.test/a')}(b))`],
    ['bare links ignore the scheme letter case', 'HTTPS://X.test', a('HTTPS://X.test')],
    [
      'labelled link with inline label',
      '[**go** here](https://x.test)',
      a('https://x.test', '<strong>go</strong> here'),
    ],
    [
      'an upper-case scheme is linked bare, brackets stay',
      '[go](HTTP://x.test)',
      `[go](${a('HTTP://x.test')})`,
    ],
    ['an empty label links the URL bare', '[](https://x.test)', `[](${a('https://x.test')})`],
    [
      'non-http links are text',
      '[x](javascript:alert(1)) [y](ftp://a)',
      '[x](javascript:alert(1)) [y](ftp://a)',
    ],
    [
      'images',
      '![cat](https://i.test/c.png)',
      '<img class="md-image" src="https://i.test/c.png" alt="cat" loading="lazy"/>',
    ],
    [
      'an image that does not fit is text after "!["',
      '![a](data:x) ![b](https://)',
      '![a](data:x) ![b](https://)',
    ],
    ['HTML stays text', '<img src=x onerror=alert(1)>', '&lt;img src=x onerror=alert(1)&gt;'],
    ['"@everyone" and "@here" are plain', '@everyone @here', '@everyone @here'],
    ['"<@" without a token is text', '<@ ann> <@!x>', '&lt;@ ann&gt; &lt;@!x&gt;'],
  ])('%s', (_name, text, expected) => {
    expect(markup(text)).toBe(expected);
  });

  it('draws compact images with size limits', () => {
    expect(markup('![](https://i.test/c.png)', { compactImages: true })).toBe(
      '<img class="md-image" src="https://i.test/c.png" alt="" loading="lazy" style="max-width:180px;max-height:180px;width:auto;height:auto;object-fit:contain"/>',
    );
  });
});

describe('mentions and emoji', () => {
  it.each([
    ['a resolved name, ids compared in lower case', '<@ANN>', '<span class="mention">@Ann</span>'],
    ['a name with colour', '<@bob>', '<span class="mention" style="color:#ff0000">@Bob</span>'],
    ['an unknown user', '<@zed>', '<span class="mention is-unknown">@неизвестный</span>'],
    [
      'a role with colour',
      '<@&MODS>',
      '<span class="mention is-role" style="color:#00ff00">@Модераторы</span>',
    ],
    ['a role without colour', '<@&plain>', '<span class="mention is-role">@Все</span>'],
    ['an unknown role', '<@&gone>', '<span class="mention is-role is-unknown">@удалённая роль</span>'],
    [
      'emoji in any letter case keep the typed name',
      ':PePe:',
      '<img class="chat-emoji" src="https://cdn.test/pepe.png" alt=":PePe:" title=":PePe:" loading="lazy"/>',
    ],
    ['an unknown emoji is skipped whole', ':nope:pepe: x', ':nope:pepe: x'],
    [
      'an emoji name must be 2 to 32 characters',
      ':p: :pepe:',
      ':p: <img class="chat-emoji" src="https://cdn.test/pepe.png" alt=":pepe:" title=":pepe:" loading="lazy"/>',
    ],
  ])('%s', (_name, text, expected) => {
    expect(markup(text, resolvers)).toBe(expected);
  });

  it('without resolvers, mentions are unknown and emoji stay text', () => {
    expect(markup('<@ann> <@&mods> :pepe:')).toBe(
      '<span class="mention is-unknown">@неизвестный</span> <span class="mention is-role is-unknown">@удалённая роль</span> :pepe:',
    );
  });
});

describe('timestamps', () => {
  it.each([
    ['no style', '<t:1700000000>', `${stamp.date}, ${stamp.time}`],
    ['f', '<t:1700000000:f>', `${stamp.date}, ${stamp.time}`],
    ['F', '<t:1700000000:F>', `${stamp.date}, ${stamp.time}`],
    ['t', '<t:1700000000:t>', stamp.time],
    ['T', '<t:1700000000:T>', stamp.time],
    ['d', '<t:1700000000:d>', stamp.date],
    ['D', '<t:1700000000:D>', stamp.date],
  ])('style %s', (_style, text, label) => {
    expect(markup(text)).toBe(`<time dateTime="${stamp.iso}">${label}</time>`);
  });

  it.each([
    ['an unknown style letter', '<t:1700000000:x>', '&lt;t:1700000000:x&gt;'],
    ['thirteen digits', '<t:1234567890123>', '&lt;t:1234567890123&gt;'],
    ['no digits', '<t:>', '&lt;t:&gt;'],
  ])('%s stays literal', (_name, text, expected) => {
    expect(markup(text)).toBe(expected);
  });

  it.each([
    [0, 'сейчас'],
    [-1, '1 секунду назад'],
    [59, 'через 59 секунд'],
    [90, 'через 2 минуты'],
    [-90, '1 минуту назад'],
    [3600 * 5, 'через 5 часов'],
    [-86400, 'вчера'],
    [86400 * 2, 'послезавтра'],
    [86400 * 45, 'через 2 месяца'],
    [-86400 * 365 * 3, '3 года назад'],
  ])('relative time %i s from now reads %s', (offset, label) => {
    const now = 1700000000000;
    vi.spyOn(Date, 'now').mockReturnValue(now);
    expect(markup(`<t:${now / 1000 + offset}:R>`)).toContain(`>${label}</time>`);
  });
});

describe('safety', () => {
  const allowed = new Set([
    'a',
    'img',
    'strong',
    'em',
    's',
    'u',
    'span',
    'code',
    'pre',
    'time',
    'br',
    'blockquote',
    'ul',
    'ol',
    'li',
    'input',
    'h1',
    'h2',
    'h3',
  ]);
  const pieces = [
    '*',
    '**',
    '_',
    '__',
    '~~',
    '||',
    '`',
    '```',
    '\n',
    '# ',
    '- ',
    '1. ',
    '> ',
    '>>> ',
    '[',
    '](',
    ')',
    '![',
    '<@',
    '<@&',
    '<t:',
    ':pepe:',
    'http://',
    'https://',
    'javascript:',
    'JaVaScRiPt:',
    '<script>',
    '"',
    "'",
    'onerror=',
    ' ',
    'a',
    'я',
    '(',
    '<',
    '>',
    '&',
  ];
  const markupText = fc
    .array(fc.oneof(fc.constantFrom(...pieces), fc.string()), { maxLength: 40 })
    .map((parts) => parts.join(''));

  it('only allowed elements, only http(s) URLs, never throws', () => {
    fc.assert(
      fc.property(markupText, (text) => {
        const container = document.createElement('div');
        container.innerHTML = markup(text, resolvers);
        for (const node of container.querySelectorAll('*')) {
          expect(allowed).toContain(node.tagName.toLowerCase());
          for (const attribute of ['href', 'src']) {
            const url = node.getAttribute(attribute);
            if (url !== null) expect(url).toMatch(/^https?:\/\//i);
          }
          expect([...node.attributes].some((attr) => attr.name.startsWith('on'))).toBe(false);
        }
      }),
      { numRuns: 400 },
    );
    // Headroom for a loaded machine; the run normally takes a fraction of a second.
  }, 30_000);

  it('renderInline applies no block rules', () => {
    expect(renderToStaticMarkup(createElement(Fragment, null, ...renderInline('# a *b*')))).toBe(
      '# a <em>b</em>',
    );
  });
});
