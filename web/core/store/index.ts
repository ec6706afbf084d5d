export { chooseActiveServer } from './activeServer';
export { type ClientState, forgetAccount, useClientStore, type Zone } from './ClientStore';
