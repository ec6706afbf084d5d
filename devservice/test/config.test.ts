import { describe, expect, it } from 'vitest';
import { configFromEnv, DEV_LIVEKIT } from '../src/config.js';

describe('settings from the environment', () => {
  it('defaults to development mode with the development media server on port 8787', () => {
    const config = configFromEnv({});
    expect(config).toMatchObject({ devMode: true, port: 8787, liveKit: DEV_LIVEKIT, freeFuelUnits: 2 });
  });

  it('takes the media server credentials that are set', () => {
    const config = configFromEnv({
      VELMORA_SERVICE_DEV_MODE: '0',
      VELMORA_LIVEKIT_URL: 'wss://media.example',
      VELMORA_LIVEKIT_API_KEY: 'key',
      VELMORA_LIVEKIT_API_SECRET: 'a long secret',
    });
    expect(config.devMode).toBe(false);
    expect(config.liveKit).toEqual({ url: 'wss://media.example', apiKey: 'key', apiSecret: 'a long secret' });
  });

  it.each([
    ['no credentials', {}],
    ['a key without a secret', { VELMORA_LIVEKIT_API_KEY: 'key' }],
    ['a secret without a key', { VELMORA_LIVEKIT_API_SECRET: 'a long secret' }],
    [
      'the development key',
      { VELMORA_LIVEKIT_API_KEY: 'devkey', VELMORA_LIVEKIT_API_SECRET: 'a long secret' },
    ],
    ['the development secret', { VELMORA_LIVEKIT_API_KEY: 'key', VELMORA_LIVEKIT_API_SECRET: 'secret' }],
  ])('refuses to start outside development mode with %s', (_case, credentials) => {
    expect(() => configFromEnv({ VELMORA_SERVICE_DEV_MODE: '0', ...credentials })).toThrow(
      /VELMORA_LIVEKIT_API_KEY/,
    );
  });

  it.each([
    ['a port that is not a number', { VELMORA_SERVICE_PORT: 'http' }, /VELMORA_SERVICE_PORT/],
    ['a negative count of free fuel units', { VELMORA_FREE_FUEL_UNITS: '-1' }, /VELMORA_FREE_FUEL_UNITS/],
  ])('refuses %s', (_case, env, message) => {
    expect(() => configFromEnv(env)).toThrow(message);
  });
});
