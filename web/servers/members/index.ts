export { MemberList } from './MemberList';
export { reloadActiveMembers, reloadMembersForUnknownAuthors } from './reloadMembers';
