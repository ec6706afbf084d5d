import { resolve } from 'node:path';
import react from '@vitejs/plugin-react';
import { defineConfig } from 'vite';

const webRoot = import.meta.dirname;
const pagesRoot = resolve(webRoot, 'pages');

// The host embeds whatever lands in the output folder; CMake passes the folder it embeds from.
const outDir = process.env.VELMORA_WEB_OUT ?? resolve(webRoot, '../build/web');

export default defineConfig({
  root: pagesRoot,
  base: '/',
  publicDir: resolve(webRoot, 'assets/public'),
  envDir: webRoot,
  plugins: [react()],
  build: {
    outDir,
    emptyOutDir: true,
    target: 'es2022',
    assetsInlineLimit: 0,
    rollupOptions: {
      input: {
        index: resolve(pagesRoot, 'index.html'),
        whatsnew: resolve(pagesRoot, 'whatsnew.html'),
      },
    },
  },
  server: { fs: { allow: [webRoot] } },
});
