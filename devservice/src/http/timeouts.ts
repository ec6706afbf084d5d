import type { ServiceLimits } from '../config.js';

/**
 * Server options that keep a connection which sends nothing, or a request that never finishes, from
 * holding a socket for ever. Node looks for requests past their header or request deadline only
 * every `connectionsCheckingInterval` (30 s unless set), which would let a 15 s deadline run to 45 s:
 * the interval follows the shorter deadline instead.
 */
export function httpTimeouts(limits: ServiceLimits) {
  const deadlines = [limits.httpHeadersMs, limits.httpRequestMs].filter((ms) => ms > 0);
  const checkEvery = Math.min(5000, ...deadlines.map((ms) => Math.max(25, Math.floor(ms / 10))));
  return {
    connectionTimeout: limits.httpIdleMs,
    keepAliveTimeout: limits.httpKeepAliveMs,
    requestTimeout: limits.httpRequestMs,
    http: { connectionsCheckingInterval: checkEvery },
  };
}
