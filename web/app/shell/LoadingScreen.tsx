import { BrandLockup } from '../../core/shell';

export interface LoadingScreenProps {
  error: string | null;
  onRetry(): void;
  onSignOut(): void;
}

export function LoadingScreen({ error, onRetry, onSignOut }: LoadingScreenProps) {
  return (
    <main className="welcome-screen">
      <section className="welcome-panel is-loading" aria-busy={error === null}>
        <BrandLockup />
        <div className="welcome-spinner" aria-hidden="true" />
        <p>{error ?? 'Загружаем ваш Velmora...'}</p>
        {error !== null && (
          <div className="welcome-actions">
            <button type="button" className="ghost-button" onClick={onRetry}>
              Повторить
            </button>
            <button type="button" className="ghost-button" onClick={onSignOut}>
              Выйти
            </button>
          </div>
        )}
      </section>
    </main>
  );
}
