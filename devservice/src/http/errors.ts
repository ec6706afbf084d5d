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

// Framework and parser errors become 400 with a Russian text; anything unexpected is logged here and the
// client sees a plain message, never a stack trace.
export function registerErrorHandler(app: FastifyInstance): void {
  app.setErrorHandler((error: FastifyError | ApiError, request, reply) => {
    if (error instanceof ApiError) {
      return reply.code(error.status).send({ error: { message: error.message } });
    }
    const parserMessage = parserMessages[error.code];
    if (parserMessage !== undefined) return reply.code(400).send({ error: { message: parserMessage } });
    if (error.statusCode !== undefined && error.statusCode >= 400 && error.statusCode < 500) {
      return reply.code(400).send({ error: { message: 'Некорректный запрос' } });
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
