export { ProfileDialog } from './ProfileDialog';
export { fillProfileSections } from './profileSections';
