import { useEffect, useRef, useState } from 'react';
import type { Message } from '../../core/api';
import { arrivalsFromOthers, spokenArrival, tailOf } from './arrivals';

export interface ArrivalAnnouncerProps {
  channelId: string | null;
  messages: readonly Message[];
  viewerId: string | null;
  nameOf(authorId: string): string;
}

interface Spoken {
  id: string;
  text: string;
}

// A few recent lines stay, each its own node: a screen reader speaks added nodes, so the same text
// written twice is still spoken twice.
const KEPT_LINES = 3;

/** A polite live region, out of sight, that reads out messages other people post while the channel is open. */
export function ArrivalAnnouncer({ channelId, messages, viewerId, nameOf }: ArrivalAnnouncerProps) {
  const [lines, setLines] = useState<Spoken[]>([]);
  const tail = useRef(tailOf(channelId, messages));
  useEffect(() => {
    const arrived = arrivalsFromOthers(tail.current, channelId, messages, viewerId);
    tail.current = tailOf(channelId, messages);
    if (arrived.length === 0) return;
    const spoken = arrived.map((message) => ({
      id: message.id,
      text: spokenArrival(nameOf(message.author_id), message),
    }));
    setLines((earlier) => [...earlier, ...spoken].slice(-KEPT_LINES));
  }, [channelId, messages, viewerId, nameOf]);
  useEffect(() => setLines([]), [channelId]);
  return (
    <div className="visually-hidden" aria-live="polite" aria-relevant="additions">
      {lines.map((line) => (
        <p key={line.id}>{line.text}</p>
      ))}
    </div>
  );
}
