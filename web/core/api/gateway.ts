import { buildConfig } from '../config';

/** The realtime gateway's address for one access token. */
export function websocketUrl(token: string): string {
  return `${buildConfig.gatewayUrl}?token=${encodeURIComponent(token)}`;
}
