const pad = (value: number): string => String(value).padStart(2, '0');

/** "Снимок 05.03.2026, 09:07:02.png" for pasted images that came without a useful name. */
export function screenshotName(now: Date): string {
  const date = `${pad(now.getDate())}.${pad(now.getMonth() + 1)}.${now.getFullYear()}`;
  const time = `${pad(now.getHours())}:${pad(now.getMinutes())}:${pad(now.getSeconds())}`;
  return `Снимок ${date}, ${time}.png`;
}

/** Pasted files named like the clipboard's generic image get a dated name, keeping their type. */
export function namePastedFile(file: File, now: Date): File {
  if (file.name !== '' && file.name !== 'image.png') return file;
  return new File([file], screenshotName(now), { type: file.type, lastModified: file.lastModified });
}
