export { SupportCard } from './SupportCard';
export { readStoredTicket } from './supportController';
