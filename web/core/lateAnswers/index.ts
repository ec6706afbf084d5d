export { allHold, createRequestLine, unchanged, type AnswerGuard, type RequestLine } from './lateAnswers';
