import { useCallback, useEffect, useRef, useState } from 'react';
import { invoke, type CaptureSource } from '../../core/host';
import { createRequestLine } from '../../core/lateAnswers';
import { messageOf } from '../engine';
import type { SourceChoice } from '../engine';

// The host's list of screens and windows for the picker, fetched on opening and on request.

export type SourceKind = CaptureSource['kind'];

export interface SourceListing {
  sources: CaptureSource[];
  loading: boolean;
  error: string | null;
}

/** Only the primary monitor can be captured for now; the others are shown but not offered. */
export function isSelectable(source: CaptureSource): boolean {
  return source.kind !== 'screen' || source.is_primary;
}

export function choiceOf(source: Pick<CaptureSource, 'kind' | 'id'>): SourceChoice {
  return source.kind === 'window'
    ? { kind: 'window', windowId: source.id }
    : { kind: 'screen', screenId: source.id };
}

export function sameSource(choice: SourceChoice | null, source: CaptureSource): boolean {
  if (!choice || choice.kind !== source.kind) return false;
  return (choice.kind === 'window' ? choice.windowId : choice.screenId) === source.id;
}

function primaryScreen(sources: CaptureSource[]): SourceChoice | null {
  const primary = sources.find((source) => source.kind === 'screen' && source.is_primary);
  return primary ? choiceOf(primary) : null;
}

async function listSources(): Promise<CaptureSource[]> {
  const sources = await invoke('list_capture_sources');
  return Array.isArray(sources) ? sources : [];
}

/** The listing and the selection; the primary screen is selected after the first answer only. */
export function useSourceListing() {
  const [listing, setListing] = useState<SourceListing>({ sources: [], loading: true, error: null });
  const [selected, setSelected] = useState<SourceChoice | null>(null);
  const [requests] = useState(createRequestLine);
  const answeredOnce = useRef(false);

  const refresh = useCallback(() => {
    const isLatest = requests.next();
    setListing({ sources: [], loading: true, error: null });
    Promise.resolve()
      .then(listSources)
      .then(
        (sources) => {
          if (!isLatest()) return;
          setListing({ sources, loading: false, error: null });
          if (!answeredOnce.current) setSelected(primaryScreen(sources));
          answeredOnce.current = true;
        },
        (error: unknown) => {
          if (!isLatest()) return;
          const message = messageOf(error) || 'Не удалось получить список источников';
          setListing({ sources: [], loading: false, error: message });
        },
      );
  }, [requests]);

  useEffect(() => {
    refresh();
    // An answer that arrives after the picker closed has nowhere to go.
    return () => requests.retire();
  }, [refresh, requests]);

  return { listing, selected, select: setSelected, refresh };
}
