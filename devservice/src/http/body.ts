import { badRequest } from './errors.js';

export type JsonObject = Record<string, unknown>;

/** The fields of a body its route's schema admitted; a missing body reads as one without fields. */
export const fieldsOf = <T extends object>(body: T | null | undefined): Partial<T> => body ?? {};

/** The request body as an object; a missing body reads as an empty one. */
export function objectBody(body: unknown): JsonObject {
  if (body === undefined || body === null) return {};
  if (typeof body !== 'object' || Array.isArray(body)) throw badRequest('Ожидается JSON-объект');
  return body as JsonObject;
}

export function has(body: JsonObject, key: string): boolean {
  return Object.hasOwn(body, key) && body[key] !== undefined;
}

export function stringField(body: JsonObject, key: string, message: string): string {
  const value = body[key];
  if (typeof value !== 'string') throw badRequest(message);
  return value;
}

export function optionalString(body: JsonObject, key: string, message: string): string | undefined {
  if (!has(body, key)) return undefined;
  return stringField(body, key, message);
}

/** A string that may also be null (an unset image or text). */
export function nullableString(body: JsonObject, key: string, message: string): string | null {
  const value = body[key];
  if (value === null) return null;
  if (typeof value !== 'string') throw badRequest(message);
  return value;
}

export function booleanField(body: JsonObject, key: string, message: string): boolean {
  const value = body[key];
  if (typeof value !== 'boolean') throw badRequest(message);
  return value;
}

export function integerField(body: JsonObject, key: string, message: string): number {
  const value = body[key];
  if (typeof value !== 'number' || !Number.isSafeInteger(value)) throw badRequest(message);
  return value;
}

export function stringList(body: JsonObject, key: string, message: string): string[] {
  const value = body[key];
  if (!Array.isArray(value) || !value.every((item) => typeof item === 'string')) throw badRequest(message);
  return value as string[];
}
