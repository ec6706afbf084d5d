import { useMemo } from 'react';
import type { Channel } from '../../core/api';
import { render } from '../renderer';
import { carriesTopic } from './headerLabels';

/** The topic under the header, formatted but with no names looked up: it describes the channel
 * and is read by everyone alike. */
export function TopicBanner({ channel }: { channel: Channel | null }) {
  const topic = channel && carriesTopic(channel.channel_type) ? channel.topic : null;
  const rendered = useMemo(() => (topic ? render(topic) : null), [topic]);
  if (!rendered) return null;
  return (
    <section className="channel-topic-banner" aria-label="Тема канала">
      {rendered}
    </section>
  );
}
