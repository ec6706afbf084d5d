/// <reference types="vite/client" />

interface ImportMetaEnv {
  readonly VITE_VELMORA_VERSION?: string;
  readonly VITE_VELMORA_API_BASE_URL?: string;
  readonly VITE_VELMORA_GATEWAY_URL?: string;
  readonly VITE_VELMORA_SITE_BASE_URL?: string;
  readonly VITE_VELMORA_UPDATE_ENDPOINT?: string;
  readonly VITE_VELMORA_DOWNLOAD_PAGE?: string;
}

interface ImportMeta {
  readonly env: ImportMetaEnv;
}
