// Schema pieces that bound what a request may carry. A piece may carry the users' words for its rule
// (`message`): the service answers a broken rule with them, so its dialogs show the same text a
// handler's own check would.
import { Type, type TNull, type TOptional, type TProperties, type TSchema, type TUnion } from 'typebox';

/** A string of at most `maxLength` UTF-16 code units, as the client's text fields count. */
export const text = (maxLength: number, minLength = 0) => Type.String({ minLength, maxLength });

export const nullable = <T extends TSchema>(schema: T): TUnion<[TNull, T]> =>
  Type.Union([Type.Null(), schema]);

/** A text that may also be null (an unset image or topic). */
export const nullableText = (maxLength: number) => nullable(text(maxLength));

export const integer = (minimum: number, maximum: number) => Type.Integer({ minimum, maximum });

/** One of these texts; a value of another type is refused as a wrong type, not as a wrong choice. */
export const oneOf = <const T extends readonly string[]>(values: T) =>
  Type.Unsafe<T[number]>({ type: 'string', enum: [...values] });

export const list = <T extends TSchema>(items: T, maxItems: number) => Type.Array(items, { maxItems });

/** The piece's bounds refused with these words rather than by field name. */
export function saying<T extends TSchema>(message: string, piece: T): T {
  const anyOf = (piece as { anyOf?: TSchema[] }).anyOf;
  return {
    ...piece,
    ...(anyOf === undefined ? {} : { anyOf: anyOf.map((branch) => saying(message, branch)) }),
    message,
  };
}

/**
 * A JSON body whose fields are bounded, each optional unless named in `required`. Without required
 * fields a missing body reads as one without fields; with them the body must come.
 */
export function body<P extends TProperties, const R extends readonly (keyof P & string)[] = []>(
  properties: P,
  required: R = [] as unknown as R,
) {
  const fields = Object.fromEntries(
    Object.entries(properties).map(([name, schema]) => [
      name,
      required.includes(name) ? schema : Type.Optional(schema),
    ]),
  ) as { [K in keyof P]: K extends R[number] ? P[K] : TOptional<P[K]> };
  return Type.Object(fields);
}

/** `body` that may also be absent (null): for bodies whose every field is optional. */
export const optionalBody = <P extends TProperties>(properties: P) => nullable(body(properties));

export const E_MAIL = text(254);
export const PASSWORD = text(256);
/** Opaque ids and tokens in paths and bodies. */
export const ID = text(128);
/** An image or link field: a URL, or empty or null for none (the service checks the address itself). */
export const IMAGE_URL = nullableText(2048);

/** Path values: opaque ids or names of files. */
export const pathValues = <const N extends readonly string[]>(...names: N) =>
  Type.Object(Object.fromEntries(names.map((name) => [name, ID])) as { [K in N[number]]: typeof ID });

// A repeated key arrives as a list: no route expects one, so every query value must be one text.
export const QUERY_VALUE = text(2048);

/** A query with these keys, each optional; any other key is bounded like those of routes that read none. */
export const query = <P extends TProperties>(properties: P) =>
  Type.Object(
    Object.fromEntries(Object.entries(properties).map(([name, schema]) => [name, Type.Optional(schema)])) as {
      [K in keyof P]: TOptional<P[K]>;
    },
    { additionalProperties: QUERY_VALUE },
  );

/** A query of routes that read none: any keys, each one text. */
export const ANY_QUERY = Type.Record(Type.String(), QUERY_VALUE);
