export { CatalogueOverlay } from './CatalogueOverlay';
export { initialCatalogueState, useCatalogueStore } from './catalogueStore';
