import { expect, it } from 'vitest';
import { browsersPerFile } from '../support/chromium.js';
import { rowWithText } from '../support/messageList.js';
import { openAsWriterAndReader } from '../support/people.js';
import { SERVICE_URL } from '../support/service.js';

// What one person writes over several lines, pasted or typed with Shift+Enter, reaches the other
// with its lines and its blocks intact.

const browsers = browsersPerFile('writer', 'reader');

const CODE_LINES = [
  'function greet(name) {',
  '  const text = `Привет, ${name}`;',
  '  console.log(text);',
  '  return text;',
  '}',
];

it('a pasted code block and a list typed with Shift+Enter arrive as one block and one list', async () => {
  await browsers.writer.context.grantPermissions(['clipboard-read', 'clipboard-write'], {
    origin: SERVICE_URL,
  });
  const { writer, reader } = await openAsWriterAndReader(browsers);
  const input = writer.locator('.composer-input');
  const oneLineHeight = await input.evaluate((box) => box.clientHeight);

  const block = ['```js', ...CODE_LINES, '```'].join('\n');
  await writer.evaluate((text) => navigator.clipboard.writeText(text), block);
  await input.focus();
  await writer.keyboard.press('Control+V');
  expect(await input.inputValue()).toBe(block);
  // Seven lines: the box has grown, though not past its eight.
  expect(await input.evaluate((box) => box.clientHeight)).toBeGreaterThan(oneLineHeight * 5);
  await input.press('Enter');
  await expect.poll(() => input.inputValue()).toBe('');

  const codeRow = rowWithText(reader, 'function greet');
  await codeRow.waitFor({ timeout: 10_000 });
  const code = codeRow.locator('pre.code-block');
  expect(await code.count()).toBe(1);
  expect((await code.textContent())?.replace(/\n$/, '').split('\n')).toEqual(CODE_LINES);

  await input.pressSequentially('- первый пункт');
  await input.press('Shift+Enter');
  await input.pressSequentially('- второй пункт');
  expect(await input.inputValue()).toBe('- первый пункт\n- второй пункт');
  await input.press('Enter');

  const listRow = rowWithText(reader, 'первый пункт');
  await listRow.waitFor({ timeout: 10_000 });
  expect(await listRow.locator('ul li').allTextContents()).toEqual(['первый пункт', 'второй пункт']);
});

it('the text box stops growing at eight lines and scrolls the rest', async () => {
  const { writer } = await openAsWriterAndReader(browsers);
  const input = writer.locator('.composer-input');
  const lineHeight = await input.evaluate((box) => parseFloat(getComputedStyle(box).lineHeight));
  await input.fill(Array.from({ length: 12 }, (_, line) => `строка ${line + 1}`).join('\n'));
  const { clientHeight, scrollHeight } = await input.evaluate((box) => ({
    clientHeight: box.clientHeight,
    scrollHeight: box.scrollHeight,
  }));
  expect(Math.round(clientHeight / lineHeight)).toBe(8);
  expect(scrollHeight).toBeGreaterThan(clientHeight);
});
