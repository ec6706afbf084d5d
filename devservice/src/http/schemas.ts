import type { FastifyInstance } from 'fastify';

// JSON-schema pieces for route bodies, parameters and queries. They bound every text a request may
// carry before any handler (or limiter) sees it; the handlers keep the checks a schema cannot say
// in the users' words (trimmed lengths, formats, what exists).

export interface JsonSchema {
  [keyword: string]: unknown;
}

/** A string of at most `maxLength` UTF-16 code units, as the client's text fields count. */
export const text = (maxLength: number, minLength = 0): JsonSchema => ({
  type: 'string',
  minLength,
  maxLength,
});

/** A text that may also be null (an unset image or topic). */
export const nullableText = (maxLength: number): JsonSchema => ({
  anyOf: [{ type: 'null' }, text(maxLength)],
});

export const integer = (minimum: number, maximum: number): JsonSchema => ({
  type: 'integer',
  minimum,
  maximum,
});

export const boolean: JsonSchema = { type: 'boolean' };

export const oneOf = (values: readonly string[]): JsonSchema => ({ type: 'string', enum: [...values] });

export const list = (items: JsonSchema, maxItems: number): JsonSchema => ({ type: 'array', items, maxItems });

/** An object with these fields; `required` ones must be present. */
export const object = (
  properties: Record<string, JsonSchema>,
  required: readonly string[] = [],
): JsonSchema => ({
  type: 'object',
  properties,
  required: [...required],
});

/**
 * A JSON body whose fields are bounded. Without required fields a missing body reads as one without
 * fields (`fieldsOf`); with them the body must come.
 */
export const body = (properties: Record<string, JsonSchema>, required: readonly string[] = []): JsonSchema =>
  required.length > 0 ? object(properties, required) : { anyOf: [{ type: 'null' }, object(properties)] };

/**
 * The piece's bounds refused in the users' words rather than by field name: for rules the web client
 * leaves to the service, so its dialogs show the same text they always did.
 */
export const saying = (message: string, piece: JsonSchema): JsonSchema => ({
  ...piece,
  ...(Array.isArray(piece.anyOf)
    ? { anyOf: (piece.anyOf as JsonSchema[]).map((branch) => saying(message, branch)) }
    : {}),
  message,
});

export const E_MAIL = text(254);
export const PASSWORD = text(256);
/** Opaque ids and tokens in paths and bodies. */
export const ID = text(128);
/** An image or link field: a URL, or empty or null for none (the handlers check the address itself). */
export const IMAGE_URL = nullableText(2048);

const pathSchemas = new Map<string, JsonSchema>();

/**
 * Path values: each route names its own, all are opaque ids or names of files. Routes with the same
 * names share one schema object, which the schema library then compiles once.
 */
export function pathValues(names: readonly string[]): JsonSchema {
  const key = names.join('/');
  let schema = pathSchemas.get(key);
  if (schema === undefined) {
    schema = object(Object.fromEntries(names.map((name) => [name, ID])), names);
    pathSchemas.set(key, schema);
  }
  return schema;
}

// A repeated key arrives as a list: no handler expects one, so every query value must be one text.
const QUERY_VALUE = text(2048);
const QUERY_VALUES: JsonSchema = { type: 'object', additionalProperties: QUERY_VALUE };

/** A query with these keys; any other key is bounded like those of routes that read none. */
export const query = (properties: Record<string, JsonSchema>): JsonSchema => ({
  ...object(properties),
  additionalProperties: QUERY_VALUE,
});

/**
 * Routes that describe no path values or query get the defaults, so no route, old or new, takes a
 * value no schema has bounded.
 */
export function registerDefaultSchemas(app: FastifyInstance): void {
  app.addHook('onRoute', (route) => {
    const names = [...route.url.matchAll(/:(\w+)/g)].map((match) => match[1]!);
    const schema = { ...route.schema };
    if (schema.params === undefined && names.length > 0) schema.params = pathValues(names);
    schema.querystring ??= QUERY_VALUES;
    route.schema = schema;
  });
}
