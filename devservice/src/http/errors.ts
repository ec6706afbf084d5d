import type { FastifyError, FastifyInstance, FastifyReply, FastifyRequest } from 'fastify';

/** A refusal whose Russian message reaches the user unchanged. */
export class ApiError extends Error {
  constructor(
    readonly status: number,
    message: string,
  ) {
    super(message);
  }
}

export const badRequest = (message: string): ApiError => new ApiError(400, message);
export const forbidden = (message = 'Недостаточно прав'): ApiError => new ApiError(403, message);
export const notFound = (message = 'Не найдено'): ApiError => new ApiError(404, message);
export const conflict = (message: string): ApiError => new ApiError(409, message);
export const unauthorized = (): ApiError => new ApiError(401, 'Требуется вход');

const parserMessages: Record<string, string> = {
  FST_ERR_CTP_BODY_TOO_LARGE: 'Слишком большой запрос',
  FST_ERR_CTP_INVALID_MEDIA_TYPE: 'Неподдерживаемый тип содержимого',
  FST_ERR_CTP_INVALID_CONTENT_LENGTH: 'Некорректная длина запроса',
};

const statusMessages: Record<number, string> = {
  404: 'Не найдено',
  405: 'Метод не поддерживается',
  408: 'Запрос не пришёл вовремя',
  413: 'Слишком большой запрос',
  415: 'Неподдерживаемый тип содержимого',
};

const placeNames: Record<string, string> = {
  body: 'тела запроса',
  querystring: 'параметра адреса',
  params: 'адреса',
};

interface SchemaFailure {
  keyword: string;
  instancePath: string;
  params: Record<string, unknown>;
  /** The schema piece that failed; a piece may carry the users' words for its rule. */
  parentSchema?: { message?: string };
}

/** The first schema failure in plain Russian, naming the field. */
function validationMessage(failure: SchemaFailure | undefined, place: string | undefined): string {
  if (failure === undefined) return 'Некорректный запрос';
  // A value of the wrong type breaks no rule the users know, so it is named as the field.
  const rule = failure.keyword === 'type' ? undefined : failure.parentSchema?.message;
  if (rule !== undefined) return rule;
  const path = failure.instancePath.replace(/^\//, '').replaceAll('/', '.');
  const field = path === '' ? placeNames[place ?? ''] : `«${path}»`;
  if (path === '' && failure.keyword === 'type' && place === 'body') return 'Ожидается JSON-объект';
  switch (failure.keyword) {
    case 'required':
      return `Укажите поле «${String(failure.params.missingProperty)}»`;
    case 'maxLength':
      return `Поле ${field} — не больше ${String(failure.params.limit)} символов`;
    case 'minLength':
      return `Поле ${field} — не меньше ${String(failure.params.limit)} символов`;
    case 'maxItems':
      return `В поле ${field} — не больше ${String(failure.params.limit)} элементов`;
    case 'enum':
      return `Недопустимое значение поля ${field}`;
    case 'minimum':
    case 'maximum':
      return `Значение поля ${field} вне допустимых пределов`;
    default:
      return `Некорректное значение поля ${field}`;
  }
}

// A body or a field may be absent or null, so the "must be null" and "must match anyOf" failures only
// say the other branch failed: the failure inside it says why.
function telling(failures: readonly SchemaFailure[]): SchemaFailure | undefined {
  const meaningful = failures.filter(
    (failure) => failure.keyword !== 'anyOf' && failure.params.type !== 'null',
  );
  return (
    meaningful.find((failure) => failure.instancePath !== '') ??
    failures.find((failure) => failure.keyword === 'required') ??
    meaningful[0] ??
    failures[0]
  );
}

// Framework and parser errors keep their status with a Russian text; anything unexpected is logged here
// and the client sees a plain message, never a stack trace.
export function registerErrorHandler(app: FastifyInstance): void {
  app.setErrorHandler((error: FastifyError | ApiError, request, reply) => {
    if (error instanceof ApiError) {
      return reply.code(error.status).send({ error: { message: error.message } });
    }
    if (error.validation !== undefined) {
      const failure = telling(error.validation as SchemaFailure[]);
      return reply
        .code(400)
        .send({ error: { message: validationMessage(failure, error.validationContext) } });
    }
    const status = error.statusCode;
    if (status !== undefined && status >= 400 && status < 500) {
      const message = parserMessages[error.code] ?? statusMessages[status] ?? 'Некорректный запрос';
      return reply.code(status).send({ error: { message } });
    }
    console.error('[devservice]', request.method, request.url, error);
    return reply.code(500).send({ error: { message: 'Внутренняя ошибка сервиса' } });
  });
}

/** Errors the router raises before any route runs, such as a malformed percent-encoding in the path. */
export function answerFrameworkError(
  _error: FastifyError,
  _request: FastifyRequest,
  reply: FastifyReply,
): void {
  void reply.code(400).send({ error: { message: 'Некорректный адрес запроса' } });
}
