export { UpdateCheckButton } from './UpdateCheckButton';
export { UpdatePill } from './UpdatePill';
export { startUpdateProbes } from './updater';
export { manualWhatsNew, startWhatsNewAfterUpdate } from './whatsNew';
export { WhatsNewDialog } from './WhatsNewDialog';
export { whatsNewPageParams } from './whatsNewPage';
export { WhatsNewView } from './WhatsNewView';
