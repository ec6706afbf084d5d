import { buildService } from './app.js';
import { configFromEnv } from './config.js';

const config = configFromEnv();
const app = await buildService(config);
await app.listen({ host: config.host, port: config.port });
console.log(`[devservice] listening on http://${config.host}:${config.port}, data in ${config.dataDir}`);

for (const signal of ['SIGINT', 'SIGTERM'] as const) {
  process.once(signal, () => {
    void app.close().then(() => process.exit(0));
  });
}
