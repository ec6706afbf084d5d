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

/** A JSON body whose fields are bounded; a missing body reads as an empty object in the handlers. */
export const body = (
  properties: Record<string, JsonSchema>,
  required: readonly string[] = [],
): JsonSchema => ({
  anyOf: [{ type: 'null' }, object(properties, required)],
});

export const E_MAIL = text(254);
export const PASSWORD = text(256);
/** Opaque ids and tokens in paths and bodies. */
export const ID = text(128);
