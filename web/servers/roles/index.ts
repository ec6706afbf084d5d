export { MemberRoleChips } from './MemberRoleChips';
export { hierarchyList, highestRoleColor } from './roleLists';
export { RolesDialog } from './RolesDialog';
export { currentOwnRoleIds } from './useRoleHierarchy';
