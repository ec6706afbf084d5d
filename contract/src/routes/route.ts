import { Type, type TSchema } from 'typebox';

export type HttpMethod = 'GET' | 'POST' | 'PUT' | 'PATCH' | 'DELETE';

/** Success statuses a route may answer; any route may also refuse with an error status. */
export type SuccessStatus = 200 | 204;

/**
 * One service route: its place, what a request may carry and what it answers for each success
 * status. `url` is relative to the API base, with ":name" for each path value.
 */
export interface RouteContract {
  method: HttpMethod;
  url: string;
  params?: TSchema;
  querystring?: TSchema;
  body?: TSchema;
  response: { readonly [Status in SuccessStatus]?: TSchema };
}

export const route = <const R extends RouteContract>(contract: R): R => contract;

/** The answer of a route that answers 204 without a body. */
export const NoContent = Type.Null();
export const noContent = { 204: NoContent } as const;
