export interface BrandLockupProps {
  compact?: boolean;
}

/** The emblem: a crimson shield with a gold chevron, drawn inline so it follows no file. */
export function BrandSymbol() {
  return (
    <svg className="brand-symbol" viewBox="0 0 64 64" aria-hidden="true" focusable="false">
      <path d="M32 4 56 13v18c0 15-10 25-24 29C18 56 8 46 8 31V13Z" fill="var(--brand)" />
      <path
        d="M32 10 50 17v14c0 11-7 19-18 23-11-4-18-12-18-23V17Z"
        fill="none"
        stroke="var(--accent)"
        strokeWidth="2.5"
      />
      <path
        d="m20 24 12 18 12-18"
        fill="none"
        stroke="var(--accent)"
        strokeWidth="5"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
    </svg>
  );
}

export function BrandLockup({ compact }: BrandLockupProps) {
  return (
    <div className={compact ? 'brand-lockup is-compact' : 'brand-lockup'}>
      <BrandSymbol />
      <span className="brand-name">Velmora</span>
    </div>
  );
}
