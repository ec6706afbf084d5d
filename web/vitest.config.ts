import react from '@vitejs/plugin-react';
import { defineConfig } from 'vitest/config';

export default defineConfig({
  plugins: [react()],
  test: {
    environment: 'jsdom',
    include: ['**/*.test.{ts,tsx}'],
    exclude: ['node_modules/**'],
    setupFiles: ['test/setup.ts'],
    restoreMocks: true,
    passWithNoTests: true,
    // Fixed values so tests never depend on how the build was configured.
    env: {
      VITE_VELMORA_VERSION: '0.2.56',
      VITE_VELMORA_API_BASE_URL: 'http://service.test/api/v1',
      VITE_VELMORA_GATEWAY_URL: 'ws://service.test/ws',
      VITE_VELMORA_SITE_BASE_URL: 'http://service.test',
      VITE_VELMORA_UPDATE_ENDPOINT: 'http://service.test/updates/latest.json',
      VITE_VELMORA_DOWNLOAD_PAGE: 'http://service.test/download',
    },
  },
});
