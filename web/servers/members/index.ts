export { MemberList } from './MemberList';
export { reloadActiveMembers } from './reloadMembers';
