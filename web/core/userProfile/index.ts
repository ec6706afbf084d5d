export { closeProfile, openProfile } from './openProfile';
export { setOpenProfileVerified, useOpenProfileStore } from './userProfileStore';
