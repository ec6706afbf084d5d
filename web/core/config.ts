// Settings fixed at build time. The build passes them in from the same CMake cache variables that
// configure the host, so the two never disagree.

function buildSetting(name: string, value: string | undefined): string {
  if (value === undefined || value === '') {
    throw new Error(`Build setting ${name} is missing: build the web application through CMake`);
  }
  return value;
}

export const buildConfig = {
  version: buildSetting('VITE_VELMORA_VERSION', import.meta.env.VITE_VELMORA_VERSION),
  apiBaseUrl: buildSetting('VITE_VELMORA_API_BASE_URL', import.meta.env.VITE_VELMORA_API_BASE_URL),
  gatewayUrl: buildSetting('VITE_VELMORA_GATEWAY_URL', import.meta.env.VITE_VELMORA_GATEWAY_URL),
  siteBaseUrl: buildSetting('VITE_VELMORA_SITE_BASE_URL', import.meta.env.VITE_VELMORA_SITE_BASE_URL),
  updateEndpoint: buildSetting('VITE_VELMORA_UPDATE_ENDPOINT', import.meta.env.VITE_VELMORA_UPDATE_ENDPOINT),
  downloadPage: buildSetting('VITE_VELMORA_DOWNLOAD_PAGE', import.meta.env.VITE_VELMORA_DOWNLOAD_PAGE),
} as const;

export type BuildConfig = typeof buildConfig;
