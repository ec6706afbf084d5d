import type { TestProject } from 'vitest/node';
import { startService } from './service.js';

declare module 'vitest' {
  export interface ProvidedContext {
    /** The data folder of the suite's local service, read with `inject('serviceDataDir')`. */
    serviceDataDir: string;
  }
}

// One local service for the whole suite; each test makes its own users and servers.
export default async function setup(project: TestProject): Promise<() => Promise<void>> {
  const service = await startService();
  project.provide('serviceDataDir', service.dataDir);
  return () => service.stop();
}
