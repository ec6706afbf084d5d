export { chooseActiveChannel } from './activeChoice';
export { useActiveServerHasNoChannels } from './emptyServer';
export { registerServerSwitch } from './serverSwitch';
