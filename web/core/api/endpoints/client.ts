import type { ClientBootstrap } from '../records';
import { request } from '../request';

export function clientBootstrap(): Promise<ClientBootstrap> {
  return request('/client/bootstrap');
}
