import { buildConfig } from '../../core/config';

// Where invite links point: full links live under the site's address, and short links are read
// on the site's own host.

export const INVITE_BASE = `${buildConfig.siteBaseUrl.replace(/\/+$/u, '')}/invite/`;

export const SHORT_INVITE_HOST = new URL(buildConfig.siteBaseUrl).host;
