export { ServerTagLink } from './ServerTagLink';
