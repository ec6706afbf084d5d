import { describe, expect, it } from 'vitest';
import { displayAttachmentsOf, toWireAttachment, type PendingAttachment } from './attachmentRecords';
import { formatFileSize } from './fileSize';
import { previewDetail, previewUrl } from './linkPreview';

const pending = (type: string, size: number): PendingAttachment => ({
  id: 'p1',
  name: 'файл',
  size,
  type,
  url: 'blob:preview',
  spoiler: false,
  uploadedUrl: 'https://cdn.test/f',
  uploadError: null,
});

describe('wire attachments', () => {
  it.each([
    ['', 10, 'application/octet-stream', 'file', 10],
    ['image/png', 0, 'image/png', 'image', 1],
    ['video/webm', 5, 'video/webm', 'video', 5],
    ['audio/ogg', 5, 'audio/ogg', 'audio', 5],
    ['application/pdf', 5, 'application/pdf', 'file', 5],
    ['text/image/x', 5, 'text/image/x', 'file', 5],
  ])('type %j of %d bytes goes as %s, kind %s, %d bytes', (type, size, contentType, kind, bytes) => {
    expect(toWireAttachment(pending(type, size))).toEqual({
      file_name: 'файл',
      content_type: contentType,
      size_bytes: bytes,
      storage_url: 'https://cdn.test/f',
      kind,
    });
  });
});

describe('spoiler marks', () => {
  it('travel as a file-name prefix and come back as a covered file under its own name', () => {
    const wire = toWireAttachment({ ...pending('image/png', 5), spoiler: true });
    expect(wire.file_name).toBe('SPOILER_файл');
    const [shown] = displayAttachmentsOf({ attachments: [{ ...wire, id: 'a1' }] });
    expect(shown).toMatchObject({ name: 'файл', spoiler: true });
    const [plain] = displayAttachmentsOf({
      attachments: [{ ...toWireAttachment(pending('', 5)), id: 'a2' }],
    });
    expect(plain).toMatchObject({ name: 'файл', spoiler: false });
  });
});

describe('file sizes', () => {
  it.each([
    [0, '0 B'],
    [1023, '1023 B'],
    [1024, '1.0 KB'],
    [1_048_575, '1024.0 KB'],
    [1_572_864, '1.5 MB'],
  ])('%d bytes read %s', (bytes, text) => {
    expect(formatFileSize(bytes)).toBe(text);
  });
});

describe('link preview', () => {
  it.each([
    ['смотри ![кот](https://img.test/cat.png) и https://example.com/page?x=1.', 'example.com', '/page'],
    ['только картинка ![кот](https://img.test/cat.png)', null, null],
    ['HTTPS://Example.com!!', 'example.com', 'https://example.com/'],
    ['(см. http://site.test/a/b), потом', 'site.test', '/a/b'],
    ['<https://angle.test/x>', 'angle.test', '/x'],
    ['http://', null, null],
    ['нет ссылок', null, null],
  ])('%j previews host %j with %j', (content, host, detail) => {
    const url = previewUrl(content);
    expect(url?.hostname ?? null).toBe(host);
    expect(url ? previewDetail(url) : null).toBe(detail);
  });
});
