// The sign-in screen's moving backdrop: purely decorative, so assistive technology never sees it.

const STAR_COUNT = 6;

export function AuthBackdrop() {
  return (
    <div className="auth-backdrop" aria-hidden="true">
      <span className="auth-ring auth-ring-outer" />
      <span className="auth-ring auth-ring-inner" />
      <span className="auth-orbit-dot" />
      {Array.from({ length: STAR_COUNT }, (_, index) => (
        <span key={index} className={`auth-star auth-star-${index + 1}`} />
      ))}
    </div>
  );
}
