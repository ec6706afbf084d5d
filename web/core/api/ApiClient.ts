// `ApiClient`: the only way the application talks to the service's REST API. Import the request
// function, the refresher slot, uploads, the gateway address, the games lookup and one function per
// service operation from here; the wire records live in ./records.
export {
  ApiError,
  SESSION_EXPIRED_MESSAGE,
  apiOrigin,
  request,
  setTokenRefresher,
  withApiOrigin,
  type HttpMethod,
  type RequestOptions,
  type TokenRefresher,
} from './request';
export { UPLOAD_WITHOUT_URL_MESSAGE, uploadImage } from './upload';
export { websocketUrl } from './gateway';
export { lookupGame } from './games';
export * from './endpoints/client';
export * from './endpoints/auth';
export * from './endpoints/users';
export * from './endpoints/friends';
export * from './endpoints/servers';
export * from './endpoints/moderation';
export * from './endpoints/channels';
export * from './endpoints/messages';
export * from './endpoints/shop';
export * from './endpoints/support';
