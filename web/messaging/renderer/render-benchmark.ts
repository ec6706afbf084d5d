// Renderer speed against the `marked` package on the same corpus, in the same run.
// Run with React's production build, as the shipped application uses it: npm run bench:renderer -w web, or
//   NODE_ENV=production node_modules/.bin/tsx web/messaging/renderer/render-benchmark.ts
import { marked } from 'marked';
import { createElement, Fragment } from 'react';
import { renderToStaticMarkup } from 'react-dom/server';
import { render, type RenderOptions } from './MessageRenderer';

const MESSAGE_COUNT = 10_000;
const ROUNDS = 7;

const words = 'привет как дела сегодня релиз сервер канал голос завтра вечером ладно посмотри ссылку'.split(
  ' ',
);
const fragments = [
  '**важно**',
  '*кстати*',
  '_курсив_',
  '__подчёркнуто__',
  '~~старое~~',
  '||спойлер||',
  '`npm run build`',
  '<@user42>',
  '<@&moderators>',
  '<t:1700000000:R>',
  ':pepe:',
  'https://example.com/docs/page?id=7.',
  '[документация](https://docs.example.com/guide)',
  'snake_case_name',
];
const blocks = [
  '```ts\nconst answer = 42;\nconsole.log(answer);\n```',
  '- пункт один\n- [x] готово\n- [ ] не готово',
  '1. первый\n2. второй',
  '> цитата из чата',
  '# Заголовок',
  '-# мелкий текст',
];

/** A small deterministic generator, so every run measures the same corpus. */
function seededRandom(seed: number): () => number {
  let state = seed;
  return () => {
    state = (state * 1103515245 + 12345) % 2147483648;
    return state / 2147483648;
  };
}

function buildCorpus(): string[] {
  const random = seededRandom(11);
  const pick = <T>(items: readonly T[]) => items[Math.floor(random() * items.length)]!;
  return Array.from({ length: MESSAGE_COUNT }, () => {
    const parts: string[] = [];
    const length = 4 + Math.floor(random() * 18);
    for (let index = 0; index < length; index++) parts.push(random() < 0.25 ? pick(fragments) : pick(words));
    const line = parts.join(' ');
    return random() < 0.2 ? `${line}\n${pick(blocks)}` : line;
  });
}

const options: RenderOptions = {
  resolveMention: (id) => (id === 'user42' ? 'Анна' : undefined),
  resolveRoleMention: (id) => (id === 'moderators' ? { name: 'Модераторы', color: '#3ba55d' } : undefined),
  resolveEmoji: (name) => (name === 'pepe' ? 'https://cdn.example.com/pepe.png' : undefined),
  compactImages: true,
};

function medianMs(run: () => void): number {
  run();
  const times: number[] = [];
  for (let round = 0; round < ROUNDS; round++) {
    const start = performance.now();
    run();
    times.push(performance.now() - start);
  }
  return times.sort((a, b) => a - b)[Math.floor(ROUNDS / 2)]!;
}

if (process.env.NODE_ENV !== 'production') {
  console.warn('NODE_ENV is not "production": React runs its slower development build');
}

const corpus = buildCorpus();
const toElements = medianMs(() => corpus.forEach((text) => render(text, options)));
const toHtml = medianMs(() =>
  corpus.forEach((text) => renderToStaticMarkup(createElement(Fragment, null, ...render(text, options)))),
);
const withMarked = medianMs(() => corpus.forEach((text) => marked.parse(text, { async: false })));

const perMessage = (ms: number) => `${((ms * 1000) / MESSAGE_COUNT).toFixed(2)} µs/message`;
console.log(`corpus: ${MESSAGE_COUNT} messages, median of ${ROUNDS} rounds`);
console.log(`MessageRenderer (React elements):          ${perMessage(toElements)}`);
console.log(`MessageRenderer + renderToStaticMarkup:     ${perMessage(toHtml)}`);
console.log(`marked.parse (HTML string):                 ${perMessage(withMarked)}`);
console.log(`ratio marked / MessageRenderer:             ${(withMarked / toElements).toFixed(2)}×`);
console.log(`ratio marked / (MessageRenderer + markup):  ${(withMarked / toHtml).toFixed(2)}×`);
