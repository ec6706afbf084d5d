import type { PresenceStatus } from '../settings';

export interface AvatarProps {
  name: string;
  size: number;
  imageUrl?: string | null;
  frameUrl?: string | null;
  status?: PresenceStatus;
  className?: string;
}

export function avatarInitial(name: string): string {
  const first = Array.from(name.trim())[0];
  return first ? first.toUpperCase() : '?';
}

/** The frame reaches 13 % of the size past every edge; the dot is 28 % of the size, at least 8 px. */
export function avatarGeometry(size: number) {
  return {
    fontSize: Math.round(size * 0.42),
    frameOverhang: Math.round(size * 0.13),
    dotSize: Math.max(8, Math.round(size * 0.28)),
  };
}

export function Avatar({ name, size, imageUrl, frameUrl, status, className }: AvatarProps) {
  const { fontSize, frameOverhang, dotSize } = avatarGeometry(size);
  return (
    <span className={`avatar-element ${className ?? ''}`.trim()} style={{ width: size, height: size }}>
      <span className="avatar" style={{ width: size, height: size, fontSize }}>
        {imageUrl ? <img src={imageUrl} alt="" /> : avatarInitial(name)}
      </span>
      {frameUrl && (
        <img
          className="avatar-frame"
          src={frameUrl}
          alt=""
          style={{
            top: -frameOverhang,
            left: -frameOverhang,
            width: size + 2 * frameOverhang,
            height: size + 2 * frameOverhang,
          }}
        />
      )}
      {status && <span className={`status-dot is-${status}`} style={{ width: dotSize, height: dotSize }} />}
    </span>
  );
}
