import { existsSync } from 'node:fs';
import fastifyStatic from '@fastify/static';
import Fastify, { type FastifyInstance } from 'fastify';
import { callerOfToken, signedInScope } from './auth/caller.js';
import { registerAuthRoutes, registerSessionRoutes } from './auth/routes.js';
import { startSessionUpkeep } from './auth/upkeep.js';
import { registerCatalogueRoutes } from './catalogue/routes.js';
import { registerChannelRoutes } from './channels/routes.js';
import { registerDevRoutes } from './dev/routes.js';
import { registerDmRoutes } from './dms/routes.js';
import { registerFriendRoutes } from './friends/routes.js';
import { registerGameCovers, registerGameRoutes } from './games/routes.js';
import { registerGateway } from './gateway/routes.js';
import { registerInviteJoinRoutes } from './joining/routes.js';
import { registerLevelRoutes } from './levels/routes.js';
import { registerMentionRoutes } from './messages/mentions.js';
import { registerPinRoutes } from './messages/pins.js';
import { registerModerationRoutes } from './moderation/routes.js';
import { registerReactionRoutes } from './messages/reactions.js';
import { registerMessageRoutes } from './messages/routes.js';
import { registerPaymentPages, registerPaymentRoutes } from './payments/routes.js';
import { registerMemberRoutes } from './servers/members.js';
import { registerRoleRoutes } from './servers/roles.js';
import { registerServerRoutes } from './servers/routes.js';
import { registerShopImages, registerShopRoutes, registerSiteAds } from './shop/routes.js';
import { checkWornImage } from './shop/wearing.js';
import { registerSupportRoutes } from './support/routes.js';
import { registerUpdateFiles } from './updates/routes.js';
import { registerUploadRoutes, registerUploadServing } from './uploads/routes.js';
import { startUploadSweep } from './uploads/sweep.js';
import type { ServiceConfig } from './config.js';
import type { ServiceContext } from './context.js';
import { BatchedWrites } from './db/batchedWrites.js';
import { startCheckpoints } from './db/checkpoints.js';
import { openDatabase } from './db/database.js';
import { GatewayHub } from './gateway/hub.js';
import { checkAnswers } from './http/contractCheck.js';
import { assertFrameOnContract } from './gateway/frameCheck.js';
import { registerCors } from './http/cors.js';
import { answerFrameworkError, registerErrorHandler } from './http/errors.js';
import { JSON_BODY_LIMIT, registerJsonParser } from './http/json.js';
import { registerDefaultSchemas } from './http/schemas.js';
import { httpTimeouts } from './http/timeouts.js';
import { announceConnections } from './users/presence.js';
import { SCHEMA_UPGRADES } from './schemaUpgrades.js';
import { registerProfileLookup, registerUserRoutes } from './users/routes.js';

export const API_PREFIX = '/api/v1';

// The schema library calls its option for counting UTF-16 units deprecated, yet it is the only way to
// have them counted; saying so at every start would only bury real warnings.
const warnUnlessUnicodeOption = (...message: unknown[]) => {
  if (!String(message[0]).startsWith('DEPRECATED: option unicode')) console.warn(...message);
};

type RouteModule = (app: FastifyInstance, ctx: ServiceContext) => void | Promise<void>;

// Open to anyone: signing up and in, support tickets, and what a signed-out page shows.
const publicApi: RouteModule[] = [
  (app) =>
    app.get('/client/bootstrap', async () => ({
      announcements: [],
      feature_flags: {},
      sounds: [],
    })),
  registerAuthRoutes,
  registerProfileLookup,
  registerSiteAds,
  registerSupportRoutes,
  registerGameRoutes,
];

const signedInApi: RouteModule[] = [
  registerSessionRoutes,
  registerUserRoutes,
  registerMentionRoutes,
  registerServerRoutes,
  registerInviteJoinRoutes,
  registerMemberRoutes,
  registerRoleRoutes,
  registerChannelRoutes,
  registerMessageRoutes,
  registerPinRoutes,
  registerReactionRoutes,
  registerUploadRoutes,
  registerFriendRoutes,
  registerDmRoutes,
  registerModerationRoutes,
  registerCatalogueRoutes,
  registerLevelRoutes,
  registerShopRoutes,
  registerPaymentRoutes,
  registerDevRoutes,
];

export async function buildService(config: ServiceConfig): Promise<FastifyInstance> {
  const app = Fastify({
    logger: false,
    bodyLimit: JSON_BODY_LIMIT,
    frameworkErrors: answerFrameworkError,
    // Schemas check what came, never change it: a number stays no string, a list no single value.
    // A schema piece may carry the users' words for its rule ("message"), read back from the failure.
    // Lengths count UTF-16 code units, as the client's text fields do (an emoji counts two).
    ajv: {
      customOptions: {
        coerceTypes: false,
        removeAdditional: false,
        verbose: true,
        keywords: ['message'],
        unicode: false,
        logger: { log: console.log, warn: warnUnlessUnicodeOption, error: console.error },
      },
    },
    ...httpTimeouts(config.limits),
  });
  app.server.headersTimeout = config.limits.httpHeadersMs;
  const db = openDatabase(config.dataDir, { refuseShared: !config.devMode, upgrades: SCHEMA_UPGRADES });
  const ctx: ServiceContext = {
    db,
    writes: new BatchedWrites(db),
    config,
    gateway: new GatewayHub(config.limits, config.checkContract ? assertFrameOnContract : undefined),
    checkPicture: (wearer, field, value, current) => checkWornImage({ db, ...wearer }, field, value, current),
  };
  startSessionUpkeep(app, ctx);
  const checkpoints = startCheckpoints(db, ctx.writes);
  app.addHook('onClose', async () => {
    ctx.gateway.closeAll();
    await checkpoints.stop();
    ctx.db.close();
  });

  announceConnections(ctx.db, ctx.gateway);
  registerErrorHandler(app);
  registerCors(app);
  registerJsonParser(app);
  registerDefaultSchemas(app);
  await app.register(
    async (api) => {
      if (config.checkContract) checkAnswers(api, API_PREFIX);
      for (const register of publicApi) await register(api, ctx);
      await api.register(
        signedInScope(ctx.db, async (scope) => {
          for (const register of signedInApi) await register(scope, ctx);
        }),
      );
    },
    { prefix: API_PREFIX },
  );
  await registerGateway(app, ctx, (token) => callerOfToken(ctx.db, token));
  registerUploadServing(app, ctx);
  startUploadSweep(app, ctx);
  registerShopImages(app);
  // The payment stand-in exists for trying purchases locally; a real deployment has a provider.
  if (config.devMode) await registerPaymentPages(app, ctx);
  registerGameCovers(app);
  registerUpdateFiles(app, ctx);
  await registerWebBuild(app, config.webRoot);
  return app;
}

// The web build is served at "/" with the single-page fallback, so a plain browser gets the same
// application as the desktop host.
async function registerWebBuild(app: FastifyInstance, webRoot: string): Promise<void> {
  const hasWebBuild = existsSync(webRoot);
  if (hasWebBuild) {
    await app.register(fastifyStatic, { root: webRoot, index: ['index.html'] });
  }
  app.setNotFoundHandler((request, reply) => {
    const isPageRoute = request.method === 'GET' && !request.url.startsWith(`${API_PREFIX}/`);
    if (isPageRoute && hasWebBuild) return reply.type('text/html; charset=utf-8').sendFile('index.html');
    return reply.code(404).send({ error: { message: 'Не найдено' } });
  });
}
