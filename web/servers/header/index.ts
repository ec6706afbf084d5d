export { ServerHeader } from './ServerHeader';
