import { defineConfig } from 'vitest/config';

export default defineConfig({
  test: {
    include: ['desktop/**/*.test.ts'],
    globalSetup: ['support/global-service.ts'],
    testTimeout: 60_000,
    hookTimeout: 60_000,
    // One host per user session bus: desktop tests never run side by side.
    fileParallelism: false,
  },
});
