// Every service route, once: the service registers them from this table and the client and its test
// fakes read their answers from it.
import type { Static, TSchema } from 'typebox';
import { authRoutes } from './routes/auth.js';
import { friendRoutes } from './routes/friends.js';
import { messageRoutes } from './routes/messages.js';
import { moderationRoutes } from './routes/moderation.js';
import type { RouteContract, SuccessStatus } from './routes/route.js';
import { serverRoutes } from './routes/servers.js';
import { clientRoutes, devRoutes, shopRoutes, supportRoutes } from './routes/shop.js';
import { userRoutes } from './routes/users.js';

export const ROUTES = {
  ...clientRoutes,
  ...authRoutes,
  ...userRoutes,
  ...friendRoutes,
  ...serverRoutes,
  ...moderationRoutes,
  ...messageRoutes,
  ...shopRoutes,
  ...supportRoutes,
  ...devRoutes,
} satisfies Record<string, RouteContract>;

export type RouteName = keyof typeof ROUTES;
type Route<Name extends RouteName> = (typeof ROUTES)[Name];
type Responses<Name extends RouteName> = Route<Name>['response'];

/** What the route answers with `status` (by default its one success status with a body). */
export type Answer<
  Name extends RouteName,
  Status extends keyof Responses<Name> = Extract<keyof Responses<Name>, 200 | 204>,
> = Responses<Name>[Status] extends TSchema ? Static<Responses<Name>[Status]> : never;

/** What a request's body may hold. */
export type RequestBody<Name extends RouteName> =
  Route<Name> extends { body: infer B extends TSchema } ? Static<B> : never;

export interface MatchedRoute {
  name: RouteName;
  contract: RouteContract;
}

interface Pattern extends MatchedRoute {
  method: string;
  segments: readonly string[];
  literalCount: number;
}

const patterns: Pattern[] = Object.entries(ROUTES).map(([name, contract]) => {
  const segments = contract.url.split('/').slice(1);
  const literalCount = segments.filter((segment) => !segment.startsWith(':')).length;
  return { name: name as RouteName, contract, method: contract.method, segments, literalCount };
});

const fits = (pattern: readonly string[], segments: readonly string[]): boolean =>
  pattern.length === segments.length &&
  pattern.every((part, index) => part.startsWith(':') || part === segments[index]);

function decodedSegment(segment: string): string {
  try {
    return decodeURIComponent(segment);
  } catch {
    return segment;
  }
}

/**
 * The route a request reaches: `path` is relative to the API base, without query. Fixed segments
 * win over path values, as in the service's router ("/users/@me" is not a user id).
 */
export function matchRoute(method: string, path: string): MatchedRoute | undefined {
  const segments = path.split('/').slice(1).map(decodedSegment);
  let best: Pattern | undefined;
  for (const pattern of patterns) {
    if (pattern.method !== method || !fits(pattern.segments, segments)) continue;
    if (best === undefined || pattern.literalCount > best.literalCount) best = pattern;
  }
  return best && { name: best.name, contract: best.contract };
}

export type { RouteContract, SuccessStatus };
