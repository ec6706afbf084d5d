import { render } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { Avatar, avatarGeometry, avatarInitial } from './Avatar';

describe('avatar element', () => {
  it.each([
    ['ольга', 'О'],
    ['  max', 'M'],
    ['', '?'],
    ['😀smile', '😀'],
  ])('shows %j as the initial %j', (name, initial) => {
    expect(avatarInitial(name)).toBe(initial);
  });

  it.each([
    [32, { fontSize: 13, frameOverhang: 4, dotSize: 9 }],
    [80, { fontSize: 34, frameOverhang: 10, dotSize: 22 }],
    [20, { fontSize: 8, frameOverhang: 3, dotSize: 8 }],
  ])('sizes a %d px avatar as %o', (size, geometry) => {
    expect(avatarGeometry(size)).toEqual(geometry);
  });

  it('draws the image instead of the initial, with the frame around it and the presence dot', () => {
    const { container } = render(
      <Avatar
        name="ольга"
        size={40}
        imageUrl="https://cdn.test/a.png"
        frameUrl="https://cdn.test/f.png"
        status="idle"
      />,
    );
    expect(container.querySelector('.avatar')?.textContent).toBe('');
    const frame = container.querySelector<HTMLElement>('.avatar-frame');
    expect([frame?.style.width, frame?.style.top]).toEqual(['50px', '-5px']);
    expect(container.querySelector('.status-dot.is-idle')).not.toBeNull();
  });
});
