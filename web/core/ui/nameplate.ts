import type { CSSProperties } from 'react';
import type { ImageUrl } from '../api';

/** The class and style that put a person's nameplate image behind an element, when they have one. */
export function withNameplate(
  className: string,
  nameplateUrl: ImageUrl,
): { className: string; style?: CSSProperties } {
  if (!nameplateUrl) return { className };
  return {
    className: `${className} has-nameplate`,
    style: { backgroundImage: `url(${JSON.stringify(nameplateUrl)})` },
  };
}
