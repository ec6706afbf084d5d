import { startService } from './service.js';

// One local service for the whole suite; each test makes its own users and servers.
export default async function setup(): Promise<() => Promise<void>> {
  const service = await startService();
  return () => service.stop();
}
