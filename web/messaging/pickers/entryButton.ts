import type { ServerEmoji } from '../../core/api';

/** A Unicode emoji, or a server's own emoji. */
export type PickerEntry = string | ServerEmoji;

export const customText = (emoji: ServerEmoji): string => `:${emoji.name}:`;

/**
 * The button of one picker entry, made with plain DOM calls: a React element per button and per
 * image cost more than the layout of the whole first screen, and React sets an image's address a
 * second time when it attaches it, which loads the image twice. Names and addresses from the
 * service only ever become property values, never markup.
 */
export function entryButton(entry: PickerEntry): HTMLButtonElement {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'emoji-picker-item';
  if (typeof entry === 'string') {
    button.title = entry;
    button.dataset.pick = entry;
    button.textContent = entry;
    return button;
  }
  const text = customText(entry);
  button.classList.add('is-custom');
  button.title = text;
  button.dataset.pick = text;
  const image = document.createElement('img');
  image.alt = text;
  // Before the address, or the image would start loading at once.
  image.setAttribute('loading', 'lazy');
  image.setAttribute('decoding', 'async');
  image.src = entry.image_url;
  button.append(image);
  return button;
}
