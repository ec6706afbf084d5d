export { setHomeLinks } from './homeLinks';
export { HomeZone } from './HomeZone';
export { startHome } from './startHome';
