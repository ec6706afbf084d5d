import { Component, Fragment, type ComponentType, type ErrorInfo, type ReactNode } from 'react';

export const PART_FAILED_TEXT = 'Что-то пошло не так';
export const RELOAD_PART_LABEL = 'Перезагрузить';

/** Where the failure notice sits: in place of a zone, or floating where a dialog or overlay was. */
export type PartKind = 'zone' | 'floating';

interface PartBoundaryProps {
  /** Names the part in the log. */
  part: string;
  kind?: PartKind;
  children: ReactNode;
}

interface PartBoundaryState {
  failed: boolean;
  /** Counts reloads; a new count mounts the part afresh. */
  attempt: number;
}

/**
 * Keeps a failure while drawing one part of the page inside that part: the part shows a notice and a
 * way to draw it again, the error goes to the log, and the rest of the window keeps working.
 */
export class PartBoundary extends Component<PartBoundaryProps, PartBoundaryState> {
  override state: PartBoundaryState = { failed: false, attempt: 0 };

  static getDerivedStateFromError(): Partial<PartBoundaryState> {
    return { failed: true };
  }

  override componentDidCatch(error: unknown, info: ErrorInfo): void {
    console.error(`[ui] ${this.props.part} failed`, error, info.componentStack);
  }

  private readonly reload = () => this.setState(({ attempt }) => ({ failed: false, attempt: attempt + 1 }));

  override render(): ReactNode {
    if (this.state.failed) return <PartFailure kind={this.props.kind ?? 'zone'} onReload={this.reload} />;
    return <Fragment key={this.state.attempt}>{this.props.children}</Fragment>;
  }
}

function PartFailure({ kind, onReload }: { kind: PartKind; onReload(): void }) {
  return (
    <div className={`part-failure is-${kind}`} role="alert">
      <p>{PART_FAILED_TEXT}</p>
      <button type="button" className="ghost-button" onClick={onReload}>
        {RELOAD_PART_LABEL}
      </button>
    </div>
  );
}

/** The component drawn under its own boundary. */
export function guarded<P extends object>(
  part: string,
  Part: ComponentType<P>,
  kind?: PartKind,
): ComponentType<P> {
  const Guarded = (props: P) => (
    <PartBoundary part={part} kind={kind}>
      <Part {...props} />
    </PartBoundary>
  );
  Guarded.displayName = `Guarded(${part})`;
  return Guarded;
}
